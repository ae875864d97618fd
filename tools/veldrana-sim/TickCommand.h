#pragma once

#include "SimOptions.h"

namespace veldrana_sim {

// Runs the ticks and writes the run: the CSV (the default) or the summary (--summary) on
// standard output, the picture (--plot) to its file. Returns the exit status: 0, or 1 when
// an output could not be written (with a message on standard error).
int RunTickCommand(const SimOptions& options);

}  // namespace veldrana_sim
