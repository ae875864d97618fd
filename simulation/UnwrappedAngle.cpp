#include "UnwrappedAngle.h"

#include "PivotConstants.h"

namespace {

constexpr double kFullTurn = pivot_constants::kFullTurn;

}  // namespace

double UnwrappedAngle::Follow(double angle) {
    // An angle falls by more than half a turn only when it wraps past 360 to 0, and rises by
    // more only when it wraps below 0 to 360.
    const double change = angle - angle_;
    wraps_ += change < -kFullTurn / 2 ? 1 : change > kFullTurn / 2 ? -1 : 0;
    angle_ = angle;
    return Value();
}

double UnwrappedAngle::Value() const {
    return angle_ + kFullTurn * static_cast<double>(wraps_);
}
