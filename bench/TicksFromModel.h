#pragma once

#include <cmath>

#include "PivotModel.h"

// How many ticks a run has made, read from the model's own state: at percent 100,
// counter-clockwise, the end tower steps 0.05 on every tick but the first, until it first
// wraps after 7200 steps. Returns -1 for a run too long to count this way.
inline long TicksFromModel(const PivotModel& model) {
    const long ticks = 1 + std::lround(model.EndTowerAngle / 0.05);
    return ticks < 7200 ? ticks : -1;
}
