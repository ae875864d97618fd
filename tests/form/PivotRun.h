#pragma once

#include "PivotModel.h"

// The machine after a number of ticks at percent timer 100, counter-clockwise, driven as
// the window drives it.
inline PivotGeometry AfterTicks(int ticks) {
    PivotModel model;
    model.Reset();
    PivotGeometry g;
    for (int i = 0; i < ticks; ++i) {
        model.SetPercentTimer(100);
        model.AdvanceRelativeTime();
        g = model.AdvanceTowers();
        model.SetDirection(1);
    }
    return g;
}
