#pragma once

#include <string>
#include <string_view>

namespace veldrana_sim {

// `text` with its control characters written as escapes (\n, \t, \x1b, \u0085, ...), the
// bidirectional controls too (\u202e), and each byte that is not UTF-8 as \xNN, so that a
// message quoting a user's argument or file name stays on one line, cannot steer the terminal
// or reorder the line, and reads the same on every build.
std::string PrintableText(std::string_view text);

// `text` as a message quotes a user's argument: printable, in single quotes.
std::string QuotedText(std::string_view text);

}  // namespace veldrana_sim
