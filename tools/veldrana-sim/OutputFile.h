#pragma once

#include <functional>
#include <string>
#include <string_view>

// Every file veldrana-sim writes goes through here.
namespace veldrana_sim {

// Writes `bytes` to the file at `path` (UTF-8). A regular file, or a new one, is written whole
// to a temporary file in its folder and then renamed over it, so that a failure leaves what
// was there; a symbolic link is followed and its target written. A pipe, a device or anything
// else that is not a regular file is opened as it is and written straight through, never
// replaced; a named pipe that nobody opens for reading within a few seconds (under Wine: that
// takes nothing for a few seconds) is a failure. Empty on
// success, else a one-line message, "PATH: reason".
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

// Takes a piece of the output; false once the output has failed, when the rest may be dropped.
using ByteSink = std::function<bool(std::string_view)>;

// As above, the bytes being what `produce` hands its sink, piece by piece, so that an output
// larger than memory is never held whole.
std::string WriteOutputFile(const std::string& path,
                            const std::function<void(const ByteSink&)>& produce);

// The message WriteOutputFile would give for `path` if it fails before writing anything (no
// such folder, a folder in the way, no permission), so that a long run can fail at its start.
// Writes nothing: the probe file it makes beside a regular file is removed again.
std::string CheckOutputFile(const std::string& path);

}  // namespace veldrana_sim
