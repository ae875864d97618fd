#pragma once

#include <string>
#include <string_view>

#include "DepthGrid.h"
#include "WaterRun.h"

namespace veldrana_sim {

// The figures of a water run as text, as --water prints them. `percentText` is the
// percent-timer text as given.
std::string WaterReport(const water::WaterRunSettings& settings, const water::WaterFigures& f,
                        const std::string& percentText);

// Why figures of cells too coarse for the wetted radius mislead (water::CoarseCells).
std::string CoarseCellsNote(const water::WaterSettings& settings);

// The spoking figure when the end tower moves on every tick of the cycle.
inline constexpr std::string_view kNeverStops = "the end tower never stops: no spoking";

// The grid as CSV: a header, then one row per cell: x and y of its centre in metres from the
// pivot (x east, y north), its depth in mm.
std::string WaterGridCsv(const water::DepthGrid& grid);

}  // namespace veldrana_sim
