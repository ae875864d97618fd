#include "WaterOptions.h"

#include <algorithm>
#include <cmath>

#include "WaterRun.h"

namespace veldrana_sim {

namespace {

constexpr std::string_view kOutputs[] = {"--water-map", "--water-csv"};
constexpr std::string_view kSettings[] = {"--span-length", "--end-speed",         "--cycle-seconds",
                                          "--flow",        "--sprinkler-spacing", "--wetted-radius",
                                          "--pattern",     "--cell-size",         "--turns"};

bool Among(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

std::string Named(std::string_view name, std::string_view value) {
    return std::string(name) + " '" + std::string(value) + "'";
}

}  // namespace

bool IsWaterOption(std::string_view name) {
    return Among(name, kOutputs) || Among(name, kSettings);
}

std::string ReadWaterOption(std::string_view name, std::string_view value, SimOptions& options) {
    water::WaterSettings& s = options.waterSettings;
    if (name == "--water-map" || name == "--water-csv") {
        if (value.empty()) {
            return std::string(name) + " needs a file name";
        }
        (name == "--water-map" ? options.waterMapPath : options.waterCsvPath) = std::string(value);
        return {};
    }
    if (name == "--pattern") {
        if (value != "elliptical" && value != "triangular") {
            return Named(name, value) + ": expected elliptical or triangular";
        }
        s.pattern = value == "elliptical" ? water::Pattern::Elliptical : water::Pattern::Triangular;
        return {};
    }
    if (name == "--turns") {
        const auto turns = ReadWholeNumber(value);
        if (!turns) {
            return Named(name, value) + ": expected a whole number, 1 or more";
        }
        options.turns = *turns;
        return {};
    }
    const auto number = ReadPercent(value);
    if (!number || !(*number > 0)) {
        return Named(name, value) + ": expected a number greater than 0";
    }
    if (name == "--span-length") {
        s.spanLength = *number;
    } else if (name == "--end-speed") {
        s.endSpeed = *number;
    } else if (name == "--cycle-seconds") {
        s.cycleSeconds = *number;
    } else if (name == "--flow") {
        s.flow = *number;
    } else if (name == "--sprinkler-spacing") {
        s.sprinklerSpacing = *number;
    } else if (name == "--wetted-radius") {
        s.wettedRadius = *number;
    } else {  // --cell-size
        s.cellSize = *number;
    }
    return {};
}

std::string FinishWaterOptions(const SimOptions& options, std::string_view runOption,
                               std::string_view setting) {
    if (!options.WaterRun()) {
        if (!setting.empty()) {
            return std::string(setting) + " needs --water, --water-map or --water-csv";
        }
        return {};
    }
    if (!runOption.empty()) {
        return std::string(runOption) +
               " does not combine with --water, --water-map or --water-csv, which run whole "
               "turns (--turns)";
    }
    if (water::MovingTicksPerCycle(options.percent) == 0) {
        return "--percent '" + options.percentText +
               "': below 0 the end tower never moves, so no turn would end";
    }
    water::WaterRunSettings run;
    run.machine = options.waterSettings;
    run.percent = options.percent;
    run.direction = options.direction;
    run.turns = options.turns;
    return water::CheckRun(run);
}

}  // namespace veldrana_sim
