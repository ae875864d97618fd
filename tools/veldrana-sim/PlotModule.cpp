#include "PlotModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace veldrana_sim {

std::optional<PlotModule> PlotModule::Load(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::path program = fs::read_symlink("/proc/self/exe", failure);
    if (failure) {
        error = "cannot find the program's own folder: " + failure.message();
        return std::nullopt;
    }
    const fs::path folder = program.parent_path();
    const fs::path candidates[] = {
        folder / VELDRANA_PLOT_MODULE_FILE,
        (folder / VELDRANA_PLOT_MODULE_FROM_BIN / VELDRANA_PLOT_MODULE_FILE).lexically_normal(),
    };
    std::string tried;
    for (const fs::path& candidate : candidates) {
        if (!fs::exists(candidate, failure)) {
            tried += (tried.empty() ? "" : ", ") + candidate.string();
            continue;
        }
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            error = "cannot load the plotting module: " + std::string(dlerror());
            return std::nullopt;
        }
        PlotModule module;
        module.open = reinterpret_cast<VeldranaPlotOpen>(dlsym(handle, kVeldranaPlotOpenName));
        module.write = reinterpret_cast<VeldranaPlotWrite>(dlsym(handle, kVeldranaPlotWriteName));
        module.discard =
            reinterpret_cast<VeldranaPlotDiscard>(dlsym(handle, kVeldranaPlotDiscardName));
        if (!module.open || !module.write || !module.discard) {
            error = "the plotting module " + candidate.string() + " is not the expected one";
            return std::nullopt;
        }
        return module;
    }
    error = "cannot find the plotting module (looked for " + tried + ")";
    return std::nullopt;
}

}  // namespace veldrana_sim
