#pragma once

#include <cstddef>

// The boundary between veldrana-sim and its plotting module, the one part that links Qt.
// The program loads the module only to draw a picture, so the two meet through dlopen and
// plain C types.

extern "C" {

struct VeldranaPlotPoint {
    double tick;
    double value;
};

struct VeldranaPlotSeries {
    const VeldranaPlotPoint* points;  // in tick order
    std::size_t count;
};

// A vertical mark across both panels, e.g. where the operator changed a setting.
struct VeldranaPlotMarker {
    double tick;
    const char* label;
};

struct VeldranaPlotFigure {
    const char* title;  // UTF-8
    double firstTick;   // the span of the tick axis
    double lastTick;
    VeldranaPlotSeries endAngle, middleAngle, firstAngle;
    VeldranaPlotSeries middleMisalignment, firstMisalignment;
    double alignmentThreshold;  // drawn at + and - this value
    const VeldranaPlotMarker* markers;
    std::size_t markerCount;
};

struct VeldranaPlotTarget;

// Prepares to write a PNG picture to `path` (UTF-8): opens a temporary file beside it, so an
// unwritable path fails here, before the run. On failure returns null and puts a message in
// `error`.
typedef VeldranaPlotTarget* (*VeldranaPlotOpen)(const char* path, char* error,
                                                std::size_t errorSize);
// Draws the figure and puts the finished file in place of `path`; nothing is left behind on
// failure. Releases the target either way. Returns 0 on success.
typedef int (*VeldranaPlotWrite)(VeldranaPlotTarget* target, const VeldranaPlotFigure* figure,
                                 char* error, std::size_t errorSize);
// Releases a target without writing anything.
typedef void (*VeldranaPlotDiscard)(VeldranaPlotTarget* target);
}

inline constexpr const char* kVeldranaPlotOpenName = "veldrana_plot_open";
inline constexpr const char* kVeldranaPlotWriteName = "veldrana_plot_write";
inline constexpr const char* kVeldranaPlotDiscardName = "veldrana_plot_discard";

// The size of the picture, in pixels.
inline constexpr int kVeldranaPlotWidth = 1200;
inline constexpr int kVeldranaPlotHeight = 800;
