#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CsvMarks.h"
#include "DepthGrid.h"
#include "DesignFigures.h"
#include "OutputFile.h"
#include "WaterRun.h"

namespace veldrana_sim {

// A row of the percent-timer table, labelled with its percent as given.
struct PercentTableRow {
    std::string text;
    water::TurnAtPercent turn;
};

// The figures of a water run as text, as --water prints them. `percentText` is the
// percent-timer text as given. `design` adds the net depth and the run-off radius, `table`
// the rows of the percent-timer table (none: no table).
std::string WaterReport(const water::WaterRunSettings& settings, const water::WaterFigures& f,
                        const std::string& percentText, const water::DesignSettings& design,
                        std::span<const PercentTableRow> table);

// Why figures of cells too coarse for the wetted radius mislead (water::CoarseCells).
std::string CoarseCellsNote(const water::WaterSettings& settings);

// A coefficient of uniformity (or a DU) as the report and the map's caption give it: "63.8 %".
// Christiansen's and Heermann and Hein's coefficients fall below 0 where the depths stray from
// their mean, on average, by more than the mean itself; a share below nothing tells a reader
// nothing, so such a figure is given in words (the profile's CSV keeps the number).
std::string UniformityText(double value);
inline constexpr std::string_view kBelowZero = "below 0 (very uneven)";

// The spoking figure when the end tower moves on every tick of the cycle.
inline constexpr std::string_view kNeverStops = "the end tower never stops: no spoking";

// The headers of the water's CSV files, which --help and the manual page quote.
inline constexpr std::string_view kGridCsvHeader = "x_m,y_m,depth_mm";
inline constexpr std::string_view kProfileCsvHeader =
    "radius_m,mean_depth_mm,lowest_depth_mm,highest_depth_mm,cu_percent";

// The grid as CSV, with `marks`: a header, then one row per cell: x and y of its centre in
// metres from the pivot (x east, y north), its depth in mm. Handed to `write` a piece at a time
// as it is formatted, so that the text, many times the grid's size, is never held whole.
void WriteWaterGridCsv(const water::DepthGrid& grid, CsvMarks marks, const ByteSink& write);

// A depth as the report writes it, "12.34 mm"; beyond any field's (kDeepest) "more than 10^6
// mm", not a number of hundreds of digits that means nothing.
std::string DepthText(double mm, int decimals);
inline constexpr double kDeepest = 1e6;  // mm, a kilometre of water

// The rule depth(100) x 100/p as the report and the map's caption give it: at percent 0 there
// is none.
std::string RuleDepthText(double percent, double ruleDepth);

// The radial profile as CSV: a header, then one row per circle.
std::string WaterProfileCsv(const std::vector<water::ProfileRow>& rows);

// The rows a spreadsheet opens, its header included; a longer CSV is cut off there.
inline constexpr std::size_t kSpreadsheetRows = 1048576;

}  // namespace veldrana_sim
