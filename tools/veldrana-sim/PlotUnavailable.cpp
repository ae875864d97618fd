// The pictures' entry points in a build without Qt: the program refuses --plot and
// --water-map before it gets here, so these only keep the linker whole.
#include "Drawing.h"
#include "PlotRenderer.h"
#include "WaterMapRenderer.h"

namespace veldrana_sim {

namespace {

constexpr const char* kNoPictures = "pictures cannot be drawn in this build";

}  // namespace

struct DrawingSession {};

bool PicturesAvailable() {
    return false;
}

void DrawingSessionEnd::operator()(DrawingSession* session) const {
    delete session;
}

DrawingHandle StartDrawing() {
    return nullptr;
}

std::string RenderPlotPng(const PlotFigure&, std::string& error) {
    error = kNoPictures;
    return {};
}

std::string RenderWaterMapPng(const WaterMapFigure&, std::string& error) {
    error = kNoPictures;
    return {};
}

}  // namespace veldrana_sim
