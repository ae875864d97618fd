#pragma once

#include <cmath>
#include <cstdio>

#include "PivotConstants.h"
#include "PivotModel.h"

// The last lines of the window-rate harnesses: the tick rate, counted from the model's own
// state, and the CPU the program used over the run. At percent 100, counter-clockwise, the
// end tower moves one step on every tick but the first, until it first wraps after a full
// turn of steps. Returns the program's exit status: 1 for a run too long to count this way.
inline int ReportRate(const PivotModel& model, double wallSeconds, double cpuSeconds) {
    const long ticks = 1 + std::lround(model.EndTowerAngle / pivot_constants::kEndTowerStep);
    if (ticks >= pivot_constants::kEndTowerStepsPerTurn) {
        std::fprintf(stderr, "run too long to count from the end tower's angle\n");
        return 1;
    }
    std::printf("ticks: %ld in %.2f s: %.1f ticks/s (requested 200)\n", ticks, wallSeconds,
                ticks / wallSeconds);
    std::printf("program CPU: %.2f s: %.1f %% of one core\n", cpuSeconds,
                100 * cpuSeconds / wallSeconds);
    return 0;
}
