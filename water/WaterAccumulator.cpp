#include "WaterAccumulator.h"

#include <cmath>
#include <utility>

#include "MachineFacts.h"

namespace water {

namespace {

// The ends of the four spans, centre to tip.
std::array<PivotPoint, 5> Joints(const PivotGeometry& g) {
    return {g.Centre, g.FirstTower, g.MiddleTower, g.EndTower, g.OverhangTip};
}

int GridHalfCells(const WaterSettings& s, double reach) {
    return static_cast<int>(std::ceil((reach * s.spanLength + FarthestThrow(s)) / s.cellSize)) + 1;
}

}  // namespace

std::vector<Sprinkler> SprinklerPackage(const WaterSettings& settings) {
    const auto joints = Joints(Facts().straight);
    const double tip = joints.back().X * settings.spanLength;
    std::vector<Sprinkler> package;
    double radii = 0;
    for (int k = 0;; ++k) {
        const double r = tip - (k + 0.5) * settings.sprinklerSpacing;
        if (!(r > 0)) {
            break;
        }
        Sprinkler s;
        s.radius = r;
        const double spans = r / settings.spanLength;
        while (s.span < 3 && spans > joints[static_cast<std::size_t>(s.span) + 1].X) {
            ++s.span;
        }
        const double from = joints[static_cast<std::size_t>(s.span)].X;
        const double to = joints[static_cast<std::size_t>(s.span) + 1].X;
        s.along = (spans - from) / (to - from);
        package.push_back(s);
        radii += r;
    }
    for (Sprinkler& s : package) {
        s.flow = settings.flow / 3600 * (s.radius / radii);
    }
    return package;
}

WaterAccumulator::WaterAccumulator(const WaterSettings& settings, double tickSeconds, double reach)
    : settings_(settings),
      tickSeconds_(tickSeconds),
      sprinklers_(SprinklerPackage(settings)),
      grid_(settings.cellSize, GridHalfCells(settings, reach)),
      spreader_(settings.pattern, settings.wettedRadius),
      gunSpreader_(settings.pattern, settings.endGun ? settings.endGun->throwRadius : 0) {
    for (std::size_t i = 0; i < sprinklers_.size(); ++i) {
        spans_[static_cast<std::size_t>(sprinklers_[i].span)].sprinklers.push_back(i);
    }
}

void WaterAccumulator::Add(const PivotGeometry& g, bool gunOn) {
    const auto joints = Joints(g);
    gunOn = gunOn && settings_.endGun;
    if (gunOn && gunWaiting_ > 0 && g.OverhangTip == gunAt_) {
        ++gunWaiting_;
    } else {
        SpreadGun();
        gunAt_ = g.OverhangTip;
        gunWaiting_ = gunOn ? 1 : 0;
    }
    gunTicks_ += gunOn ? 1 : 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        Span& span = spans_[i];
        if (span.waiting > 0 && span.from == joints[i] && span.to == joints[i + 1]) {
            ++span.waiting;
            continue;
        }
        Spread(span);
        span.from = joints[i];
        span.to = joints[i + 1];
        span.waiting = 1;
    }
    ++ticks_;
}

void WaterAccumulator::Finish() {
    for (Span& span : spans_) {
        Spread(span);
        span.waiting = 0;
    }
    SpreadGun();
    gunWaiting_ = 0;
}

void WaterAccumulator::SpreadGun() {
    if (gunWaiting_ == 0) {
        return;
    }
    const double metres = settings_.spanLength;
    // Away from the pivot: the tip never stands on it.
    const double x = gunAt_.X * metres, y = gunAt_.Y * metres;
    const double seconds = static_cast<double>(gunWaiting_) * tickSeconds_;
    gunSpreader_.Spread(grid_, x, y, settings_.endGun->flow / 3600 * seconds, {x, y});
}

void WaterAccumulator::Spread(const Span& span) {
    if (span.waiting == 0) {
        return;
    }
    const double seconds = static_cast<double>(span.waiting) * tickSeconds_;
    const double metres = settings_.spanLength;
    for (std::size_t i : span.sprinklers) {
        const Sprinkler& s = sprinklers_[i];
        const double x = (span.from.X + s.along * (span.to.X - span.from.X)) * metres;
        const double y = (span.from.Y + s.along * (span.to.Y - span.from.Y)) * metres;
        spreader_.Spread(grid_, x, y, s.flow * seconds);
    }
}

double WaterAccumulator::AppliedVolume() const {
    return settings_.flow / 3600 * tickSeconds_ * static_cast<double>(ticks_) + GunVolume();
}

double WaterAccumulator::GunVolume() const {
    return settings_.endGun
               ? settings_.endGun->flow / 3600 * tickSeconds_ * static_cast<double>(gunTicks_)
               : 0;
}

}  // namespace water
