#pragma once

#include <cstddef>

namespace veldrana_sim {

// What the picture of a run shows, as plain data: the part of the program that gathers it
// needs no Qt.

struct PlotPoint {
    double tick;
    double value;
};

struct PlotSeries {
    const PlotPoint* points;  // in tick order
    std::size_t count;
};

// A vertical mark across both panels, e.g. where the operator changed a setting.
struct PlotMarker {
    double tick;
    const char* label;
};

struct PlotFigure {
    const char* title;  // UTF-8
    double firstTick;   // the span of the tick axis
    double lastTick;
    PlotSeries endAngle, middleAngle, firstAngle;
    PlotSeries middleMisalignment, firstMisalignment;
    double alignmentThreshold;  // drawn at + and - this value
    const PlotMarker* markers;
    std::size_t markerCount;
};

// The size of the picture, in pixels.
inline constexpr int kPlotWidth = 1200;
inline constexpr int kPlotHeight = 800;

}  // namespace veldrana_sim
