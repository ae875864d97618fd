#pragma once

#include <string>
#include <string_view>

#include "SimOptions.h"

// The water options of veldrana-sim: the outputs, the machine's scale and its sprinklers.
namespace veldrana_sim {

// Whether `name` is one of the water options that take a value.
bool IsWaterOption(std::string_view name);

// Stores the value of a water option; returns a one-line message when it is wrong.
std::string ReadWaterOption(std::string_view name, std::string_view value, SimOptions& options);

// Checks the water options against each other and against the rest of the command line,
// once it has all been read. `runOption` is the first option given that only a run of ticks
// takes, `setting` the first water setting given (each empty if none). Returns a one-line
// message when they do not fit together.
std::string FinishWaterOptions(const SimOptions& options, std::string_view runOption,
                               std::string_view setting);

// The water options' part of --help.
std::string WaterHelpText();

}  // namespace veldrana_sim
