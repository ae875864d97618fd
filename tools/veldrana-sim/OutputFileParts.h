#pragma once

#include <string>

// What OutputFile's POSIX and Windows sides share.
namespace veldrana_sim {

// A failure's message: "PATH: reason", the path printable.
std::string OutputMessage(const std::string& path, const std::string& reason);

// A name for a temporary file that no other run picks at the same moment.
std::string RandomSuffix();

}  // namespace veldrana_sim
