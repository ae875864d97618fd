#include "PanelRule.h"

#include "PivotConstants.h"

namespace {

constexpr double kTurn = pivot_constants::kFullTurn;
// 180 / 3.14 over 180 / pi: one true degree in model degrees, and its inverse. Each
// conversion is one correctly rounded product, the same in every build.
constexpr double kModelPerTrue = 3.14159265358979323846 / 3.14;
constexpr double kTruePerModel = 3.14 / 3.14159265358979323846;

// An angle this close to an edge (model degrees) has reached it. The steps that lead there
// are rounded, each by up to half a unit in the last place, so a machine that should stand on
// the edge stands a few 1e-15 short of it (6.7e-15 above 0 after 3600 steps back from 180);
// exact comparison would let it through to the next step. Far below a step (0.05), far above
// what a turn's rounding adds up to (about 4e-10).
constexpr double kReached = 1e-6;

// Whether travel from `from` to `to` (model degrees, one tick apart) passed `edge`: reached it
// (within kReached) or went beyond. The model replaces an angle past 360 by 0 and one below 0
// by 360, so a change of more than half a turn is that wrap, which also passes the true
// angles its jump skips.
bool Passed(double from, double to, double edge, std::int32_t& direction) {
    const double change = to - from;
    if (change == 0) {
        direction = 0;
        return false;
    }
    const bool wrapped = change > kTurn / 2 || change < -kTurn / 2;
    direction =
        (change > 0) != wrapped ? pivot_constants::kCounterClockwise : pivot_constants::kClockwise;
    if (direction == pivot_constants::kCounterClockwise) {
        const double near = edge - kReached;
        return wrapped ? near > from || near <= to : from < near && near <= to;
    }
    const double near = edge + kReached;
    return wrapped ? near < from || near >= to : to <= near && near < from;
}

std::optional<double> Edge(std::optional<double> trueDegrees) {
    if (!trueDegrees) {
        return std::nullopt;
    }
    return *trueDegrees == 360 ? 0 : ModelDegrees(*trueDegrees);
}

}  // namespace

double SectorDegrees(double from, double to) {
    const double place = from == 360 ? 0 : from;
    const double degrees = (to == 360 ? 0 : to) - place;
    return degrees < 0 ? degrees + 360 : degrees;
}

double ModelDegrees(double trueDegrees) {
    return trueDegrees * kModelPerTrue;
}

double TrueDegrees(double modelDegrees) {
    return modelDegrees * kTruePerModel;
}

PanelRule::PanelRule(const PanelSettings& settings, double endTowerAngle)
    : from_(Edge(settings.reverseFrom)),
      to_(Edge(settings.reverseTo)),
      stop_(Edge(settings.stopAt)),
      last_(endTowerAngle) {}

PanelRule::Decision PanelRule::After(double endTowerAngle) {
    const double from = last_;
    last_ = endTowerAngle;
    std::int32_t moved = 0;
    Decision decision;
    if (stop_ && Passed(from, endTowerAngle, *stop_, moved)) {
        decision.action = Action::Stop;
        return decision;
    }
    if (!from_) {
        return decision;
    }
    // Only the edge ahead reverses: an edge passed the other way lets the machine into the
    // sector.
    if (Passed(from, endTowerAngle, *to_, moved) && moved == pivot_constants::kCounterClockwise) {
        decision = {Action::Reverse, pivot_constants::kClockwise};
    } else if (Passed(from, endTowerAngle, *from_, moved) && moved == pivot_constants::kClockwise) {
        decision = {Action::Reverse, pivot_constants::kCounterClockwise};
    }
    return decision;
}

PanelRule::Decision PanelRule::Apply(PivotModel& model, std::int32_t& selected) {
    const Decision decision = After(model.EndTowerAngle);
    if (decision.action == Action::Reverse) {
        selected = decision.direction;
        model.SetDirection(selected);
    }
    return decision;
}
