#pragma once

#include <memory>
#include <string>

#include "PlotFigure.h"

namespace veldrana_sim {

// Whether this build draws pictures: they are drawn with Qt, which the Windows build lacks.
bool PlotAvailable();

// A picture file on its way, with the GUI application that drawing text needs.
struct PlotTarget;

// Releases a target without writing anything.
void DiscardPlot(PlotTarget* target);

struct PlotTargetDiscard {
    void operator()(PlotTarget* target) const { DiscardPlot(target); }
};
using PlotTargetHandle = std::unique_ptr<PlotTarget, PlotTargetDiscard>;

// Prepares to write a PNG picture to `path` (UTF-8): starts the GUI application and checks
// that the path can take the file, so an unwritable path fails here, before the run. On
// failure returns null and puts a message in `error`.
PlotTargetHandle OpenPlot(const std::string& path, std::string& error);

// Draws the figure and writes it to the path as the program writes every file (OutputFile.h).
// On failure returns false and puts a message in `error`.
bool WritePlot(PlotTargetHandle target, const PlotFigure& figure, std::string& error);

}  // namespace veldrana_sim
