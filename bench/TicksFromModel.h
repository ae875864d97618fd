#pragma once

#include <cmath>

#include "PivotConstants.h"
#include "PivotModel.h"

// How many ticks a run has made, read from the model's own state: at percent 100,
// counter-clockwise, the end tower moves one step on every tick but the first, until it
// first wraps after a full turn of steps. Returns -1 for a run too long to count this way.
inline long TicksFromModel(const PivotModel& model) {
    const long ticks = 1 + std::lround(model.EndTowerAngle / pivot_constants::kEndTowerStep);
    return ticks < pivot_constants::kEndTowerStepsPerTurn ? ticks : -1;
}
