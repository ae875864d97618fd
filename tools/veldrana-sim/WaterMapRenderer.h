#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DepthGrid.h"
#include "WaterRun.h"

namespace veldrana_sim {

// What the depth map shows, as plain data.
struct WaterMapFigure {
    const water::DepthGrid* grid = nullptr;
    std::array<double, 3> towerRadii{};  // m
    double tipRadius = 0;                // m
    // The end gun's band: its outer edge, drawn over the arcs where the gun is on.
    std::vector<water::Arc> gunArcs;
    double gunOuter = 0;               // m; 0: no end gun
    std::string title;                 // UTF-8
    std::vector<std::string> caption;  // lines under the map, UTF-8
    std::optional<double> scaleTop;    // mm at the top of the colour scale; else the deepest
};

inline constexpr int kWaterMapWidth = 1000;
inline constexpr int kWaterMapHeight = 1060;

// The field seen from above as a PNG picture: depth as colour with its scale in mm, the
// towers' circles, a scale bar in metres and the caption. Starts a GUI application on the
// offscreen platform (unless QT_QPA_PLATFORM names another) while it draws, when there is
// none (see Drawing.h). On failure returns nothing and puts a message in `error`.
std::string RenderWaterMapPng(const WaterMapFigure& figure, std::string& error);

}  // namespace veldrana_sim
