#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DepthGrid.h"
#include "DesignFigures.h"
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

// The spoking figure when the end tower moves on every tick of the cycle.
inline constexpr std::string_view kNeverStops = "the end tower never stops: no spoking";

// The grid as CSV: a header, then one row per cell: x and y of its centre in metres from the
// pivot (x east, y north), its depth in mm.
std::string WaterGridCsv(const water::DepthGrid& grid);

// The radial profile as CSV: a header, then one row per circle.
std::string WaterProfileCsv(const std::vector<water::ProfileRow>& rows);

// The rows a spreadsheet opens, its header included; a longer CSV is cut off there.
inline constexpr std::size_t kSpreadsheetRows = 1048576;

}  // namespace veldrana_sim
