#pragma once

#include <optional>
#include <string>

#include "PlotInterface.h"

namespace veldrana_sim {

// The plotting module, loaded on demand: the only way this program reaches Qt. It stays
// loaded until the program ends (Qt registers cleanups with the process).
struct PlotModule {
    VeldranaPlotOpen open = nullptr;
    VeldranaPlotWrite write = nullptr;
    VeldranaPlotDiscard discard = nullptr;

    // Finds the module beside the program (build tree) or in its installed place; on failure
    // explains in `error`.
    static std::optional<PlotModule> Load(std::string& error);
};

}  // namespace veldrana_sim
