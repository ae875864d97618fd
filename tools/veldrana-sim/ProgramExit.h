#pragma once

#include <string>
#include <string_view>

// How veldrana-sim ends: its exit status and the one line it says on standard error.
namespace veldrana_sim {

inline constexpr int kOutputError = 1;  // the picture, a file or standard output not written
inline constexpr int kUsageError = 2;   // a wrong command line

// Says `message` as one line on standard error and returns `status`.
int Fail(int status, const std::string& message);

// Says `message` as one line on standard error, "veldrana-sim: note: ...", and goes on.
void Note(const std::string& message);

// Writes `text` whole to standard output; 0, or kOutputError when it could not.
int WriteStandardOutput(std::string_view text);

}  // namespace veldrana_sim
