#include "WaterOptions.h"

#include <algorithm>
#include <cmath>

#include "DutyCycle.h"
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
    if (DutyCycleAt(options.percent).moving == 0) {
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

std::string WaterHelpText() {
    return R"(
Water on the field: the run goes on, at --percent and --direction, until the end tower
has travelled --turns whole turns (360 model degrees each, 7200 steps); --ticks, --every,
--from, --change, --summary and --plot are not used with it. --water-map is not available
in the Windows build, which has no Qt.
  --water             print the water figures: time per turn, mean gross depth against
                      Q*T/A and against the rule depth(100) x 100/p, CU and DU along travel
                      at the three towers' radii, the ASABE S436.1 Heermann-Hein CU on four
                      radial lines, the whole field's CU, and the end tower's distance per
                      percent-timer cycle over the wetted radius
                        veldrana-sim --water --percent 50
  --water-map FILE.png
                      draw the field from above, depth as colour with a scale in mm, into a
                      1000 x 1060 PNG picture
                        veldrana-sim --water-map field.png --percent 50
  --water-csv FILE    write the grid as CSV: x_m,y_m,depth_mm, one row per cell centre
                      (metres from the pivot, x east, y north)
                        veldrana-sim --water-csv field.csv --percent 20
  --turns N           whole turns of the end tower (default 1)
                        veldrana-sim --water --turns 3
  --span-length M     metres between neighbouring towers (default 50)
                        veldrana-sim --water --span-length 40
  --end-speed M       the end tower's speed at percent 100, m/min (default 3); with the span
                      length it fixes a tick's length, as a moving tick turns the end tower
                      0.05 model degrees
                        veldrana-sim --water --end-speed 2.5
  --cycle-seconds S   the length of a percent-timer cycle (334 ticks) instead of --end-speed
                        veldrana-sim --water --cycle-seconds 60
  --flow Q            the system's flow, m3/h (default 150)
                        veldrana-sim --water --flow 120
  --sprinkler-spacing S
                      metres between sprinklers, the outermost S/2 inside the overhang tip,
                      each with a flow in proportion to its radius (default 3)
                        veldrana-sim --water --sprinkler-spacing 2
  --wetted-radius W   each sprinkler's wetted radius, m (default 8)
                        veldrana-sim --water --percent 50 --wetted-radius 16
  --pattern elliptical|triangular
                      the depth rate at distance d from a sprinkler: sqrt(1 - (d/W)^2) or
                      1 - d/W (default elliptical)
                        veldrana-sim --water --pattern triangular
  --cell-size C       the grid's cells, m (default 1)
                        veldrana-sim --water-csv field.csv --cell-size 2

  Formulas: CU = 100 (1 - sum|x - mean| / sum x) (Christiansen 1942); DU = 100 x mean of
  the lowest quarter / mean (low-quarter DU, Merriam and Keller 1978); CU_HH =
  100 (1 - sum S|x - m| / sum S x), m = sum S x / sum S, S the can's distance from the
  pivot (Heermann and Hein 1968, ASABE S436.1). Spoking grows as the end tower moves
  farther per cycle than one wetted radius (Mohamed et al. 2021).
)";
}

}  // namespace veldrana_sim
