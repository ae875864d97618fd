#pragma once

#include <string>

#include "DepthGrid.h"
#include "WaterRun.h"

namespace veldrana_sim {

// The figures of a water run as text, as --water prints them. `percentText` is the
// percent-timer text as given.
std::string WaterReport(const water::WaterRunSettings& settings, const water::WaterFigures& f,
                        const std::string& percentText);

// The grid as CSV: a header, then one row per cell: x and y of its centre in metres from the
// pivot (x east, y north), its depth in mm.
std::string WaterGridCsv(const water::DepthGrid& grid);

}  // namespace veldrana_sim
