// The picture's entry points in a build without Qt: the program refuses --plot before it gets
// here, so these only keep the linker whole.
#include "PlotRenderer.h"
#include "WaterMapRenderer.h"

namespace veldrana_sim {

struct PlotTarget {};

bool PlotAvailable() {
    return false;
}

void DiscardPlot(PlotTarget* target) {
    delete target;
}

PlotTargetHandle OpenPlot(const std::string&, std::string& error) {
    error = "pictures cannot be drawn in this build";
    return nullptr;
}

bool WritePlot(PlotTargetHandle, const PlotFigure&, std::string& error) {
    error = "pictures cannot be drawn in this build";
    return false;
}

std::string RenderWaterMapPng(const WaterMapFigure&, std::string& error) {
    error = "pictures cannot be drawn in this build";
    return {};
}

}  // namespace veldrana_sim
