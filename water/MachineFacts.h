#pragma once

#include <cstdint>

#include "PivotGeometry.h"
#include "WaterSettings.h"

namespace water {

// What the model fixes, read from the model itself rather than copied.
struct ModelFacts {
    int cycleTicks = 0;         // ticks from one reset of the relative time to the next
    PivotGeometry straight;     // the machine as the first tick leaves it, along +x
    double endStepRadians = 0;  // the end tower's turn in one moving tick
    double endRadius() const { return straight.EndTower.X; }     // in spans
    double tipRadius() const { return straight.OverhangTip.X; }  // in spans
};
const ModelFacts& Facts();

// The overhang tip's distance from the pivot in metres, with the machine straight: the edge
// of the irrigated circle.
inline double TipRadius(const WaterSettings& settings) {
    return Facts().tipRadius() * settings.spanLength;
}

// The length of a tick in seconds and what follows from it.
struct Timing {
    double endStepMetres = 0;  // arc of the end tower in one moving tick
    double tickSeconds = 0;
    double cycleSeconds = 0;
    double endSpeed = 0;  // m/min at percent 100, when it moves on every tick
};
Timing TimingOf(const WaterSettings& settings);

}  // namespace water
