#pragma once

#include "PivotModel.h"

// The machine after a number of ticks at percent timer 100, counter-clockwise, driven as
// the window drives it.
inline PivotGeometry AfterTicks(int ticks) {
    PivotModel model;
    model.Reset();
    PivotGeometry g;
    for (int i = 0; i < ticks; ++i) {
        g = model.Tick(100, 1);
    }
    return g;
}
