#pragma once

#include "SimOptions.h"

namespace veldrana_sim {

// Runs whole turns and writes the water on the field: the figures (--water) on standard
// output, the depth map (--water-map) and the grid (--water-csv) to their files. Returns
// the exit status: 0, or 1 when an output could not be written (with a message on
// standard error).
int RunWaterCommand(const SimOptions& options);

}  // namespace veldrana_sim
