#pragma once

#include <string>
#include <string_view>

// How veldrana-sim ends: its exit status and the one line it says on standard error.
namespace veldrana_sim {

inline constexpr int kOutputError = 1;  // the picture, a file or standard output not written
inline constexpr int kUsageError = 2;   // a wrong command line
// Standard output's reader stopped before the end (`veldrana-sim ... | head`): the status a
// shell reports for a program that SIGPIPE ended, 128 + 13, given quietly on every build.
inline constexpr int kReaderGone = 141;

// Says `message` as one line on standard error and returns `status`.
int Fail(int status, const std::string& message);

// Says `message` as one line on standard error, "veldrana-sim: note: ...", and goes on.
void Note(const std::string& message);

// Writes `text` whole to standard output; 0, or what StandardOutputFailed gives when it could
// not.
int WriteStandardOutput(std::string_view text);

// The errno of the output call that has just failed. Windows reports a pipe whose reader has
// gone in its own codes (ERROR_NO_DATA, and ERROR_PIPE_NOT_CONNECTED under Wine) behind an
// errno of EINVAL: these are EPIPE here, as on the other systems.
int OutputErrno();

// Standard output failed with `error` (an errno value): kReaderGone without a word when its
// reader has gone (EPIPE), else kOutputError with "cannot write to standard output".
int StandardOutputFailed(int error);

}  // namespace veldrana_sim
