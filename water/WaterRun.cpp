#include "WaterRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "DutyCycle.h"
#include "ExtendedForm.h"
#include "NumberText.h"
#include "PivotConstants.h"
#include "PivotModel.h"
#include "Transcendental.h"
#include "Uniformity.h"
#include "UnwrappedAngle.h"
#include "WaterAccumulator.h"

namespace water {

// Sums in the x87 extended type, native or emulated: the same bits in every build, where
// long double is binary128 under WebAssembly.
using Sum = pivot_arithmetic::Extended;

// Correctly rounded, so that every build writes the same bytes.
using pivot_arithmetic::correctly_rounded::SinCos;

namespace {

// Where the water run puts the machine before its first tick: the model's start, or with an
// auto-reverse the edge its direction sweeps from, as an operator drives the machine there
// before setting the panel.
double StartAngle(const WaterRunSettings& settings) {
    if (!settings.panel.Reverses()) {
        return 0;
    }
    const double edge = settings.direction == pivot_constants::kCounterClockwise
                            ? *settings.panel.reverseFrom
                            : *settings.panel.reverseTo;
    const double model = edge == 360 ? 0 : ModelDegrees(edge);
    // Past the model's 360 it would wrap to 0 on the first step anyway.
    return model > pivot_constants::kFullTurn ? 0 : model;
}

// Steps the model as the window's timer does (so the first tick runs with direction 0)
// until the end tower has travelled `turns` turns, or with the panel's settings until it has
// swept the sector `turns` times or stopped; hands each tick's geometry to `onTick` and
// returns the number of ticks.
template <typename OnTick>
std::int64_t RunTurns(const WaterRunSettings& settings, double percent, OnTick&& onTick) {
    PivotModel model;
    model.Reset();
    std::int64_t ticks = 0;
    if (!settings.panel.Any()) {
        constexpr double kTurn = pivot_constants::kFullTurn;
        // Half a step short of the whole, for the rounding of the angle's sums.
        const Sum travel =
            kTurn * static_cast<Sum>(settings.turns) - pivot_constants::kEndTowerStep / 2;
        UnwrappedAngle travelled(model.EndTowerAngle);
        while (Sum(std::abs(travelled.Value())) < travel) {
            const PivotGeometry g = model.Tick(percent, settings.direction);
            ++ticks;
            travelled.Follow(model.EndTowerAngle);
            onTick(g);
        }
        return ticks;
    }
    const double start = StartAngle(settings);
    model.EndTowerAngle = start;
    model.MiddleTowerAngle = start;
    model.FirstTowerAngle = start;
    PanelRule panel(settings.panel, start);
    std::int32_t selected = settings.direction;
    std::int64_t sweeps = 0;
    for (;;) {
        const PivotGeometry g = model.Tick(percent, selected);
        ++ticks;
        onTick(g);
        // Each reversal ends a sweep; the last one's ends the run.
        const PanelRule::Action action = panel.Apply(model, selected).action;
        if (action == PanelRule::Action::Stop ||
            (action == PanelRule::Action::Reverse && ++sweeps == settings.turns)) {
            return ticks;
        }
    }
}

template <typename Inside, typename Visit>
void ForCellsWhere(const DepthGrid& grid, double inner, double outer, Inside&& inside,
                   Visit&& visit) {
    for (int r = 0; r < grid.Cells(); ++r) {
        const double y = grid.Centre(r);
        for (int c = 0; c < grid.Cells(); ++c) {
            // Not hypot, whose last bit differs between C libraries.
            const double x = grid.Centre(c);
            const double radius = std::sqrt(x * x + y * y);
            if (radius >= inner && radius <= outer && inside(x, y)) {
                visit(grid.Depth(c, r));
            }
        }
    }
}

template <typename Visit>
void ForCellsBetween(const DepthGrid& grid, double inner, double outer, const Sector& sector,
                     Visit&& visit) {
    ForCellsWhere(
        grid, inner, outer, [&](double x, double y) { return sector.HoldsCentre(x, y); }, visit);
}

// The cans of the circle that stand in the sector.
std::vector<double> DepthsOnCircle(const DepthGrid& grid, double radius, const Sector& sector) {
    const auto cans = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(2 * std::numbers::pi * radius / kArcCanSpacing)));
    std::vector<double> depths;
    depths.reserve(cans);
    for (std::size_t i = 0; i < cans; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(cans);
        const auto [sine, cosine] = SinCos(a);
        const double x = radius * cosine, y = radius * sine;
        if (sector.Contains(x, y)) {
            depths.push_back(grid.DepthAt(x, y));
        }
    }
    if (depths.empty()) {
        // A sector narrower than a can's spacing: the can on its middle.
        const auto [sine, cosine] =
            SinCos((sector.From() + sector.Degrees() / 2) * std::numbers::pi / 180);
        depths.push_back(grid.DepthAt(radius * cosine, radius * sine));
    }
    return depths;
}

CanCircle CansOnCircle(const DepthGrid& grid, double radius, const Sector& sector) {
    CanCircle circle;
    circle.radius = radius;
    const std::vector<double> depths = DepthsOnCircle(grid, radius, sector);
    circle.cans = depths.size();
    circle.cu = ChristiansenCu(depths);
    circle.du = LowQuarterDu(depths);
    return circle;
}

struct CansAlong {
    std::vector<double> depths, distances;
};
CansAlong DepthsOnLine(const DepthGrid& grid, double degrees, double outer) {
    const auto [sine, cosine] = SinCos(degrees * std::numbers::pi / 180);
    CansAlong cans;
    for (int i = 1; i * kRadialCanSpacing <= outer; ++i) {
        const double s = i * kRadialCanSpacing;
        cans.distances.push_back(s);
        cans.depths.push_back(grid.DepthAt(s * cosine, s * sine));
    }
    return cans;
}

RadialLine CansOnLine(const DepthGrid& grid, double degrees, double outer) {
    RadialLine line;
    line.degrees = degrees;
    const auto [depths, distances] = DepthsOnLine(grid, degrees, outer);
    line.cans = depths.size();
    line.cu = HeermannHeinCu(depths, distances);
    return line;
}

// Mean, lowest and highest of some cans (m), in mm; there must be one can at least.
struct CanSpread {
    double mean = 0, lowest = 0, highest = 0;
};
CanSpread SpreadOf(const std::vector<double>& depths) {
    Sum sum = 0;
    CanSpread spread{0, depths.front(), depths.front()};
    for (double d : depths) {
        sum += d;
        spread.lowest = std::min(spread.lowest, d);
        spread.highest = std::max(spread.highest, d);
    }
    return {static_cast<double>(sum / depths.size()) * 1000, spread.lowest * 1000,
            spread.highest * 1000};
}

// The lines, one a degree, that lie in the sector.
LineSpread SpreadOverLines(const DepthGrid& grid, double outer, const Sector& sector) {
    LineSpread spread;
    Sum sum = 0;
    for (int i = 0; i < kManyRadialLines; ++i) {
        const double degrees = 360.0 * i / kManyRadialLines;
        if (!sector.ContainsDegrees(degrees)) {
            continue;
        }
        const RadialLine line = CansOnLine(grid, degrees, outer);
        sum += line.cu;
        if (spread.lines == 0 || line.cu < spread.lowest) {
            spread.lowest = line.cu;
            spread.lowestDegrees = line.degrees;
        }
        if (spread.lines == 0 || line.cu > spread.highest) {
            spread.highest = line.cu;
            spread.highestDegrees = line.degrees;
        }
        ++spread.lines;
    }
    spread.mean = spread.lines == 0 ? std::numeric_limits<double>::quiet_NaN()
                                    : static_cast<double>(sum / spread.lines);
    return spread;
}

EdgeDepth DepthAlongEdge(const DepthGrid& grid, double degrees, double outer) {
    const std::vector<double> depths = DepthsOnLine(grid, degrees, outer).depths;
    if (depths.empty()) {
        return {degrees};
    }
    const CanSpread spread = SpreadOf(depths);
    return {degrees, spread.mean, spread.highest, spread.lowest};
}

// The end gun's band: its sectors' share of the one irrigated, beyond the tip's circle out to
// the gun's throw.
struct Band {
    std::vector<Arc> arcs;
    double onDegrees = 0;
    double inner = 0, outer = 0;
    double area = 0;
};
Band BandOf(const WaterRunSettings& settings) {
    const Sector swept = SectorOf(settings);
    Band band;
    const std::vector<Sector> on =
        settings.endGunOn.empty() ? std::vector<Sector>{Sector()} : settings.endGunOn;
    for (const Sector& sector : on) {
        for (const Arc& arc : SharedArcs(sector, swept)) {
            band.arcs.push_back(arc);
            band.onDegrees += arc.degrees;
        }
    }
    band.inner = TipRadius(settings.machine);
    band.outer = band.inner + settings.machine.endGun->throwRadius;
    band.area = band.onDegrees / 360 * std::numbers::pi *
                (band.outer * band.outer - band.inner * band.inner);
    return band;
}

// The time per turn and the gross depth of a run of `ticks`, `gunTicks` of them with the end gun
// on: the one place both are worked out, so that the table's rows equal the runs they stand
// for.
TurnAtPercent TurnOf(const WaterRunSettings& settings, double percent, std::int64_t ticks,
                     std::int64_t gunTicks) {
    const WaterSettings& machine = settings.machine;
    const Timing timing = TimingOf(machine);
    const double tip = TipRadius(machine);
    const double share = SectorOf(settings).Share();
    TurnAtPercent turn;
    turn.percent = percent;
    turn.ticks = ticks;
    const double applied = machine.flow / 3600 * timing.tickSeconds * static_cast<double>(ticks);
    turn.hoursPerTurn = static_cast<double>(ticks) * timing.tickSeconds / 3600 /
                        static_cast<double>(settings.turns);
    turn.grossDepth = applied / (share * std::numbers::pi * tip * tip) * 1000;
    if (machine.endGun) {
        const double gun =
            machine.endGun->flow / 3600 * timing.tickSeconds * static_cast<double>(gunTicks);
        turn.gunGrossDepth = gun / BandOf(settings).area * 1000;
    }
    return turn;
}

std::string SectorText(const Sector& sector) {
    return number_text::Shortest(sector.From()) + "-" + number_text::Shortest(sector.To());
}

GunFigures GunFiguresOf(const WaterRunSettings& settings, const WaterFigures& f,
                        const GunSwitch& onSwitch, const WaterAccumulator& water,
                        const DepthGrid& grid, const TurnAtPercent& turn) {
    const EndGun& gun = *settings.machine.endGun;
    Band band = BandOf(settings);
    GunFigures g;
    g.arcs = std::move(band.arcs);
    g.onDegrees = band.onDegrees;
    g.inner = band.inner;
    g.outer = band.outer;
    g.area = band.area;
    g.ticks = water.GunTicks();
    g.hoursOnPerTurn = static_cast<double>(g.ticks) * f.timing.tickSeconds / 3600 /
                       static_cast<double>(settings.turns);
    g.volume = water.GunVolume();
    g.grossDepth = turn.gunGrossDepth;
    std::vector<double> depths;
    // Cells on the tip's circle belong to the lateral's area.
    ForCellsWhere(
        grid, std::nextafter(band.inner, band.outer), band.outer,
        [&](double x, double y) { return onSwitch.Covers(x, y); },
        [&](double d) { depths.push_back(d); });
    g.meanDepth = depths.empty() ? 0 : SpreadOf(depths).mean;
    g.cu = ChristiansenCu(depths);
    // Over its half circle; the peak over the mean as a full circle's of the same pattern.
    const double halfCircle = std::numbers::pi * gun.throwRadius * gun.throwRadius / 2;
    g.meanRate = gun.flow / halfCircle * 1000;
    g.peakRate = g.meanRate * (settings.machine.pattern == Pattern::Elliptical ? 1.5 : 3);
    return g;
}

}  // namespace

std::string CheckRun(const WaterRunSettings& settings) {
    if (const std::string expected =
            OutsideBounds(kTurnsBounds, static_cast<double>(settings.turns));
        !expected.empty()) {
        return "--turns '" + std::to_string(settings.turns) + "': " + expected;
    }
    if (DutyCycleAt(settings.percent).moving == 0) {
        return "a percent timer below 0 never moves the end tower: no turn would end";
    }
    if (settings.panel.stopAt && settings.panel.Reverses()) {
        return "--stop-at and --reverse-at: the water run sweeps a sector or lays one pass to a "
               "stop, give one of them";
    }
    if (settings.panel.stopAt && settings.turns != 1) {
        return "--stop-at and --turns '" + std::to_string(settings.turns) +
               "': the machine stops at the end of its first pass";
    }
    if (const Sector swept = SectorOf(settings);
        !swept.Whole() && swept.Degrees() < kLeastSectorDegrees) {
        return "--stop-at '" + number_text::Shortest(*settings.panel.stopAt) +
               "': the machine would stop within a degree of its start, and irrigate no field";
    }
    if (!settings.endGunOn.empty() && !settings.machine.endGun) {
        return "--end-gun-on needs --end-gun THROW,FLOW: the machine has no end gun to turn on";
    }
    const std::vector<Sector>& on = settings.endGunOn;
    const Sector swept = SectorOf(settings);
    for (std::size_t i = 0; i < on.size(); ++i) {
        for (std::size_t j = i + 1; j < on.size(); ++j) {
            if (OverlapDegrees(on[i], on[j]) > 0) {
                return "--end-gun-on: the sectors " + SectorText(on[i]) + " and " +
                       SectorText(on[j]) + " overlap: give each stretch of the field once";
            }
        }
        if (const double shared = OverlapDegrees(on[i], swept); shared < kLeastSectorDegrees) {
            return "--end-gun-on: the sector " + SectorText(on[i]) +
                   (shared == 0 ? " lies outside the one irrigated, " + SectorText(swept) +
                                      ": the gun would never be on"
                                : " shares " + number_text::Shortest(shared) +
                                      " degrees with the one irrigated, " + SectorText(swept) +
                                      ", less than " + number_text::Shortest(kLeastSectorDegrees) +
                                      ": the gun would be on for a step or two");
        }
    }
    return CheckSettings(settings.machine);
}

std::optional<NarrowSector> NarrowSectorOf(const WaterRunSettings& settings) {
    const WaterSettings& machine = settings.machine;
    const double tip = TipRadius(machine);
    // An arc's degrees at the tip's circle.
    const auto degreesAtTip = [tip](double width) { return width / tip * 180 / std::numbers::pi; };
    const Sector swept = SectorOf(settings);
    const double sprinklers = 2 * machine.wettedRadius;
    if (!swept.Whole() && swept.Degrees() < degreesAtTip(sprinklers)) {
        return NarrowSector{NarrowSector::Setting::Irrigated, swept,      swept.Degrees(),
                            degreesAtTip(sprinklers),         sprinklers, tip};
    }
    if (!machine.endGun) {
        return std::nullopt;
    }
    const double gun = 2 * machine.endGun->throwRadius;
    if (settings.endGunOn.empty() && swept.Degrees() < degreesAtTip(gun)) {
        return NarrowSector{NarrowSector::Setting::Gun, swept, swept.Degrees(),
                            degreesAtTip(gun),          gun,   tip};
    }
    for (const Sector& on : settings.endGunOn) {
        if (const double shared = OverlapDegrees(on, swept); shared < degreesAtTip(gun)) {
            return NarrowSector{
                NarrowSector::Setting::GunOn, on, shared, degreesAtTip(gun), gun, tip};
        }
    }
    return std::nullopt;
}

Sector::Sector(double from, double to) : whole_(false), from_(from == 360 ? 0 : from), to_(to) {
    // The same place twice is the whole turn round from it.
    degrees_ = SectorDegrees(from, to);
    if (degrees_ == 0) {
        degrees_ = 360;
    }
    const auto [fromSine, fromCosine] = SinCos(from_ * std::numbers::pi / 180);
    const auto [toSine, toCosine] = SinCos(to_ * std::numbers::pi / 180);
    fromX_ = fromCosine;
    fromY_ = fromSine;
    toX_ = toCosine;
    toY_ = toSine;
}

bool Sector::Contains(double x, double y) const {
    if (whole_) {
        return true;
    }
    // Left of the first edge and right of the second; a sector wider than half a turn holds
    // what is left of either.
    const double afterFrom = fromX_ * y - fromY_ * x;
    const double beforeTo = x * toY_ - y * toX_;
    if (degrees_ <= 180) {
        return afterFrom >= 0 && beforeTo >= 0;
    }
    return afterFrom >= 0 || beforeTo >= 0;
}

bool Sector::HoldsCentre(double x, double y) const {
    if (whole_) {
        return true;
    }
    // The edges' directions are correctly rounded sines and cosines, a few parts in 10^16 off;
    // a centre this close to an edge, for its distance, lies on it.
    constexpr double kOnEdge = 1e-12;
    const double slack = kOnEdge * (std::abs(x) + std::abs(y));
    const bool afterFrom = fromX_ * y - fromY_ * x >= -slack;
    const bool beforeTo = x * toY_ - y * toX_ >= -slack;
    return degrees_ <= 180 ? afterFrom && beforeTo : afterFrom || beforeTo;
}

std::vector<Arc> SharedArcs(const Sector& a, const Sector& b) {
    if (a.Whole() || b.Whole()) {
        const Sector& part = a.Whole() ? b : a;
        return {{part.From(), part.Degrees()}};
    }
    // b's copies a turn either side meet the parts of a that lie past 360 or before b.
    std::vector<Arc> arcs;
    for (double shift : {-360.0, 0.0, 360.0}) {
        const double from = std::max(a.From(), b.From() + shift);
        const double to = std::min(a.From() + a.Degrees(), b.From() + b.Degrees() + shift);
        if (to > from) {
            arcs.push_back({from < 0 ? from + 360 : from >= 360 ? from - 360 : from, to - from});
        }
    }
    return arcs;
}

double OverlapDegrees(const Sector& a, const Sector& b) {
    double shared = 0;
    for (const Arc& arc : SharedArcs(a, b)) {
        shared += arc.degrees;
    }
    return shared;
}

GunSwitch::GunSwitch(const WaterRunSettings& settings)
    : gun_(settings.machine.endGun.has_value()),
      swept_(SectorOf(settings)),
      on_(settings.endGunOn) {}

bool GunSwitch::On(const PivotGeometry& g) const {
    const double x = g.OverhangTip.X, y = g.OverhangTip.Y;
    return gun_ && swept_.Contains(x, y) &&
           (on_.empty() || std::any_of(on_.begin(), on_.end(),
                                       [&](const Sector& on) { return on.Contains(x, y); }));
}

bool GunSwitch::Covers(double x, double y) const {
    return swept_.HoldsCentre(x, y) &&
           (on_.empty() || std::any_of(on_.begin(), on_.end(),
                                       [&](const Sector& on) { return on.HoldsCentre(x, y); }));
}

bool Sector::ContainsDegrees(double degrees) const {
    if (whole_) {
        return true;
    }
    double past = degrees - from_;
    if (past < 0) {
        past += 360;
    }
    return past <= degrees_;
}

Sector SectorOf(const WaterRunSettings& settings) {
    const PanelSettings& panel = settings.panel;
    if (panel.Reverses()) {
        return Sector(*panel.reverseFrom, *panel.reverseTo);
    }
    if (panel.stopAt && *panel.stopAt != 0 && *panel.stopAt != 360) {
        return settings.direction == pivot_constants::kCounterClockwise
                   ? Sector(0, *panel.stopAt)
                   : Sector(*panel.stopAt, 360);
    }
    return {};
}

double AreaWeightedCu(const DepthGrid& grid, double inner, double outer, const Sector& sector) {
    std::vector<double> depths;
    ForCellsBetween(grid, inner, outer, sector, [&](double d) { depths.push_back(d); });
    return ChristiansenCu(depths);
}

double MeanDepth(const DepthGrid& grid, double inner, double outer, const Sector& sector) {
    Sum sum = 0;
    std::size_t count = 0;
    ForCellsBetween(grid, inner, outer, sector, [&](double d) {
        sum += d;
        ++count;
    });
    return count == 0 ? 0 : static_cast<double>(sum / count);
}

TurnAtPercent TurnAt(const WaterRunSettings& settings, double percent) {
    std::int64_t gunTicks = 0;
    const GunSwitch gun(settings);
    const std::int64_t ticks =
        RunTurns(settings, percent, [&](const PivotGeometry& g) { gunTicks += gun.On(g) ? 1 : 0; });
    return TurnOf(settings, percent, ticks, gunTicks);
}

std::vector<ProfileRow> RadialProfile(const DepthGrid& grid, double outer, double traceMm,
                                      const Sector& sector) {
    std::vector<ProfileRow> rows;
    for (int i = 1; i * kProfileStep <= outer; ++i) {
        ProfileRow row;
        row.radius = i * kProfileStep;
        const std::vector<double> depths = DepthsOnCircle(grid, row.radius, sector);
        const CanSpread spread = SpreadOf(depths);
        row.mean = spread.mean;
        row.lowest = spread.lowest;
        row.highest = spread.highest;
        row.cu =
            row.mean < traceMm ? std::numeric_limits<double>::quiet_NaN() : ChristiansenCu(depths);
        rows.push_back(row);
    }
    return rows;
}

WaterResult RunWater(const WaterRunSettings& settings,
                     const std::function<void(double)>& progress) {
    const ModelFacts& facts = Facts();
    const WaterSettings& machine = settings.machine;
    WaterFigures f;
    f.timing = TimingOf(machine);
    f.movingTicksPerCycle = DutyCycleAt(settings.percent).moving;

    // First the machine's reach, which sizes the grid; then the water.
    double reach2 = 0;
    const std::int64_t ticks = RunTurns(settings, settings.percent, [&](const PivotGeometry& g) {
        for (const PivotPoint& p : {g.FirstTower, g.MiddleTower, g.EndTower, g.OverhangTip}) {
            reach2 = std::max(reach2, p.X * p.X + p.Y * p.Y);
        }
    });
    WaterAccumulator water(machine, f.timing.tickSeconds, std::sqrt(reach2));
    // The water is nearly all the run's time; it is told after every tick, and the listener
    // decides by its clock whether to say anything.
    std::int64_t tick = 0;
    const GunSwitch gun(settings);
    f.ticks = RunTurns(settings, settings.percent, [&](const PivotGeometry& g) {
        water.Add(g, gun.On(g));
        if (progress) {
            progress(static_cast<double>(++tick) / static_cast<double>(ticks));
        }
    });
    water.Finish();
    if (progress) {
        progress(1);
    }
    const TurnAtPercent turn = TurnOf(settings, settings.percent, f.ticks, water.GunTicks());
    const TurnAtPercent at100 = TurnAt(settings, 100);

    f.hoursPerTurn = turn.hoursPerTurn;
    f.hoursPerTurnAt100 = at100.hoursPerTurn;
    f.tipRadius = TipRadius(machine);
    f.sector = SectorOf(settings);
    f.area = f.sector.Share() * std::numbers::pi * f.tipRadius * f.tipRadius;
    f.appliedVolume = water.AppliedVolume();
    f.sprinklers = water.Sprinklers().size();
    f.outerSprinkler = water.Sprinklers().front().radius;
    f.innerSprinkler = water.Sprinklers().back().radius;

    DepthGrid grid = water.TakeGrid();
    f.gridVolume = grid.Volume();
    f.grossDepth = turn.grossDepth;
    f.meanDepth = MeanDepth(grid, 0, f.tipRadius, f.sector) * 1000;
    f.grossDepthAt100 = at100.grossDepth;
    // Above 100 the machine runs as at 100: the rule cannot promise less water than that.
    f.ruleDepth = f.grossDepthAt100 * 100 / std::min(settings.percent, 100.0);

    const double towerRadii[] = {facts.straight.FirstTower.X, facts.straight.MiddleTower.X,
                                 facts.straight.EndTower.X};
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        f.towers[i] = CansOnCircle(grid, towerRadii[i] * machine.spanLength, f.sector);
    }
    const double inside = f.tipRadius - machine.wettedRadius;
    for (double degrees : kRadialLineDegrees) {
        if (f.sector.ContainsDegrees(degrees)) {
            f.radialLines.push_back(CansOnLine(grid, degrees, inside));
        }
    }
    f.manyLines = SpreadOverLines(grid, inside, f.sector);
    f.fieldCu = AreaWeightedCu(grid, 0, inside, f.sector);
    if (!f.sector.Whole()) {
        for (double degrees : {f.sector.From(), f.sector.To()}) {
            f.edges.push_back(DepthAlongEdge(grid, degrees, inside));
        }
        f.sectorMean = MeanDepth(grid, 0, inside, f.sector) * 1000;
    }
    if (machine.endGun) {
        f.gun = GunFiguresOf(settings, f, gun, water, grid, turn);
    }
    f.cycleDistance = f.movingTicksPerCycle * f.timing.endStepMetres;
    f.cycleOverWetted = f.cycleDistance / machine.wettedRadius;
    f.endTowerStops = f.movingTicksPerCycle < facts.cycleTicks;
    return {f, std::move(grid)};
}

}  // namespace water
