#include "WaterCommand.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "WaterMapRenderer.h"
#include "WaterReport.h"
#include "WaterRun.h"

namespace veldrana_sim {

namespace {

constexpr int kOutputError = 1;

int Fail(const std::string& message) {
    std::fprintf(stderr, "veldrana-sim: %s\n", message.c_str());
    return kOutputError;
}

// Until the shared output helper lands: a regular file (or a new one) is replaced whole
// through a temporary file beside it; anything else is refused.
std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return "cannot write " + path + ": not a regular file";
    }
    const std::string temporary = path + ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return "cannot write " + path;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return "cannot write " + path;
    }
    return {};
}

std::string DirectionName(std::int32_t direction) {
    return direction > 0 ? "counter-clockwise" : "clockwise";
}

WaterMapFigure MapFigure(const water::WaterRunSettings& run, const water::WaterResult& result,
                         const std::string& percentText) {
    const water::WaterFigures& f = result.figures;
    const water::WaterSettings& m = run.machine;
    const std::string turns = std::to_string(run.turns) + (run.turns == 1 ? " turn" : " turns");
    WaterMapFigure figure;
    figure.grid = &result.grid;
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        figure.towerRadii[i] = f.towers[i].radius;
    }
    figure.tipRadius = f.tipRadius;
    figure.title = "Water after " + turns + " at percent timer " + percentText;
    figure.caption = {
        DirectionName(run.direction) + ", " + Fixed(f.hoursPerTurn, 2) +
            " h per turn; mean gross depth " + Fixed(f.grossDepth, 2) + " mm (rule 100/p: " +
            (std::isfinite(f.ruleDepth) ? Fixed(f.ruleDepth, 2) + " mm)" : "none)"),
        "CU along travel: first tower " + Fixed(f.towers[0].cu, 1) + " %, middle " +
            Fixed(f.towers[1].cu, 1) + " %, end " + Fixed(f.towers[2].cu, 1) + " %; whole field " +
            Fixed(f.fieldCu, 1) + " %",
        "end tower per cycle: " + Fixed(f.cycleDistance, 2) +
            " m = " + Fixed(f.cycleOverWetted, 2) + " wetted radii (cycle " +
            Fixed(f.timing.cycleSeconds / 60, 2) + " min)",
        "spans " + Fixed(m.spanLength, 1) + " m, end tower " + Fixed(f.timing.endSpeed, 2) +
            " m/min at 100 %, flow " + Fixed(m.flow, 1) + " m\u00B3/h",
        "sprinklers every " + Fixed(m.sprinklerSpacing, 2) + " m, " +
            (m.pattern == water::Pattern::Elliptical ? "elliptical" : "triangular") +
            ", wetted radius " + Fixed(m.wettedRadius, 2) + " m; cells " + Fixed(m.cellSize, 2) +
            " m",
    };
    return figure;
}

}  // namespace

int RunWaterCommand(const SimOptions& options) {
    water::WaterRunSettings run;
    run.machine = options.waterSettings;
    run.percent = options.percent;
    run.direction = options.direction;
    run.turns = options.turns;
    const water::WaterResult result = water::RunWater(run);

    if (options.waterCsvPath) {
        const std::string error = WriteOutputFile(*options.waterCsvPath, WaterGridCsv(result.grid));
        if (!error.empty()) {
            return Fail(error);
        }
    }
    if (options.waterMapPath) {
        std::string error;
        const std::string png =
            RenderWaterMapPng(MapFigure(run, result, options.percentText), error);
        if (error.empty()) {
            error = WriteOutputFile(*options.waterMapPath, png);
        }
        if (!error.empty()) {
            return Fail(error);
        }
    }
    if (options.water) {
        const std::string report = WaterReport(run, result.figures, options.percentText);
        if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() ||
            std::fflush(stdout) != 0) {
            return Fail("cannot write to standard output");
        }
    }
    return 0;
}

}  // namespace veldrana_sim
