#pragma once

#include <string>

#include "PlotFigure.h"

namespace veldrana_sim {

// The run as a PNG picture, kPlotWidth x kPlotHeight. Starts a GUI application on the
// offscreen platform (unless QT_QPA_PLATFORM names another) while it draws, when there is
// none (see Drawing.h). On failure returns nothing and puts a message in `error`.
std::string RenderPlotPng(const PlotFigure& figure, std::string& error);

}  // namespace veldrana_sim
