#include "DutyCycle.h"

#include "PivotModel.h"

DutyCycle DutyCycleAt(double percent) {
    // A cycle starts on a reset tick, at relative time exactly 0, and runs through the same
    // doubles every time.
    PivotModel clock;
    DutyCycle cycle;
    double relativeTime = 0;
    do {
        ++cycle.length;
        if (PivotModel::EndTowerMoves(relativeTime, percent)) {
            ++cycle.moving;
        }
        relativeTime = clock.AdvanceRelativeTime();
    } while (relativeTime != 0);
    return cycle;
}
