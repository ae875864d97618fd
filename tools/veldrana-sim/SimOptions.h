#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CsvMarks.h"
#include "DesignFigures.h"
#include "PanelRule.h"
#include "PivotConstants.h"
#include "WaterRun.h"
#include "WaterSettings.h"

// The command line of veldrana-sim.
namespace veldrana_sim {

using pivot_constants::kClockwise;
using pivot_constants::kCounterClockwise;

// Something the operator does just before the event of a tick: types a new percent-timer
// text, or selects the other direction.
struct Change {
    enum class Kind { Percent, Direction };
    std::int64_t tick = 0;
    Kind kind = Kind::Percent;
    double percent = 0;          // Percent: the value the text reads as
    std::string text;            // the value as given, for labels
    std::string argument;        // the whole TICK:what=value, for messages
    std::int32_t direction = 0;  // Direction: kCounterClockwise or kClockwise
};

// The most ticks a run takes: 10^9 ticks are 58 days of the window's 5 ms timer, and already
// run for most of an hour (about 1.4 million ticks a second natively, 0.2 million under node).
inline constexpr std::int64_t kMostTicks = 1'000'000'000;
inline constexpr std::string_view kMostTicksWhy =
    "58 days of the window's 5 ms timer, which take up to an hour to run";

struct SimOptions {
    std::int64_t ticks = 0;  // 0 until --ticks is given
    double percent = 100;
    std::string percentText = "100";
    std::int32_t direction = kCounterClockwise;
    std::int64_t every = 1;
    std::int64_t from = 1;
    std::vector<Change> changes;  // by tick; within a tick in command-line order
    PanelSettings panel;          // auto-reverse and stop, in the tick run and the water run
    bool summary = false;
    std::optional<std::string> plotPath;
    CsvMarks csvMarks = kDecimalPoint;  // of every CSV written, the ticks' and the water's

    // The water on the field: whole turns of the end tower instead of --ticks.
    bool water = false;
    std::optional<std::string> waterMapPath;
    std::optional<std::string> waterCsvPath;
    std::optional<std::string> waterProfilePath;
    water::WaterSettings waterSettings;
    std::vector<water::Sector> endGunOn;  // none: the end gun, if any, is on throughout
    std::int64_t turns = 1;
    water::DesignSettings design;
    struct TablePercent {
        double percent = 0;
        std::string text;  // as given
    };
    std::vector<TablePercent> percentTable;  // rows of the panel's table, in the order given
    bool WaterRun() const { return water || waterMapPath || waterCsvPath || waterProfilePath; }
};

// The water run the options ask for.
water::WaterRunSettings WaterRunOf(const SimOptions& options);

struct ParsedCommand {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Error;
    SimOptions options;  // for Run
    std::string error;   // for Error: one line, naming the offending argument
};

// `args` are the arguments after the program name.
ParsedCommand ParseCommandLine(std::span<const std::string_view> args);

// The water run's paragraph of --help and of the manual page, in lower case from its start.
std::string WaterRunText();

// The formulas of the water figures with their sources, a paragraph each, as --help and the
// manual page state them. A '~' is a space where no line may break.
inline constexpr std::string_view kFormulaTexts[] = {
    "CU~=~100~(1~-~sum|x~-~mean|~/~sum~x) (Christiansen 1942); "
    "DU~=~100~x~mean of the lowest quarter~/~mean (low-quarter DU, Merriam and "
    "Keller 1978); CU_HH~=~100~(1~-~sum~S|x~-~m|~/~sum~S~x), "
    "m~=~sum~S~x~/~sum~S, S the can's distance from the pivot (Heermann and Hein "
    "1968, ASABE S436.1), on the standard's four radial lines and on 360, one a "
    "degree: their mean, lowest and highest. Spoking grows as the end tower moves "
    "farther per cycle than one wetted radius (Mohamed et al. 2021).",
    "Design figures, whatever the percent timer (Q the flow, R the tip's radius, "
    "A~=~pi~R^2, W the wetted radius, s the sprinkler spacing): the sprinkler at radius r_i "
    "has the flow q_i~=~Q~r_i~/~sum~r_j and lays k_i~sqrt(1~-~(d/W)^2) at distance d, "
    "k_i~=~3~q_i~/~(2~pi~W^2) (k_i~(1~-~d/W), k_i~=~3~q_i~/~(pi~W^2), under the triangular "
    "pattern); at a radius the peak rate is their sum on the lateral, the mean their integral "
    "across it over 2~W, and the highest rate the largest peak from the pivot to the tip. "
    "Beside them a dense line's: q~=~Q~r~/~(s~x~sum~r_j) a metre, about 2~Q~r~/~R^2 (King "
    "and Kincaid 1997), mean q~/~(2~W), peak 3/2~x~mean (6/pi~x~mean under the triangular "
    "pattern), and the 4/pi~x~mean (2~x~mean) of the profile design texts assume (Keller and "
    "Bliesner 1990). An end gun of flow F and throw t lays F~/~(pi~t^2/2) on the mean over "
    "its half circle, 3/2 (triangular: 3) x that at its peak, on a band from R to R~+~t over "
    "the degrees it is on. Run-off where the peak exceeds I, the --soil-intake, on those rings' "
    "share of A (Dillon et al. 1972). One stop of the end tower lays its peak~x~the time it "
    "stands in a cycle. System capacity: Q~x~24~h~/~A in mm/day, Q~/~A in L/s per hectare "
    "(Kranz et al. 2008). Net~depth~=~gross~depth~x~--efficiency~/~100.",
};
inline constexpr std::span<const std::string_view> kFormulas = kFormulaTexts;

// The two "Usage:" lines that --help starts with.
std::string_view UsageText();
std::string HelpText();
std::string_view VersionText();

// Reads a whole number of 1 or more, digits only.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);

// Reads a number as the window's percent-timer box reads its text, with "." as the decimal
// separator: percents, metres and flows alike.
std::optional<double> ReadDecimalNumber(std::string_view text);

// A direction as the command line writes it: "ccw" or "cw".
std::optional<std::int32_t> ReadDirection(std::string_view text);
std::string_view DirectionValue(std::int32_t direction);

// A direction in words, as reports and pictures name it: "counter-clockwise", "clockwise".
std::string_view DirectionName(std::int32_t direction);
// The words and the value: "counter-clockwise (ccw)".
std::string DirectionNameAndValue(std::int32_t direction);

// A sprinkler's pattern by its name: "elliptical" or "triangular".
std::optional<water::Pattern> ReadPattern(std::string_view text);
std::string_view PatternName(water::Pattern pattern);

}  // namespace veldrana_sim
