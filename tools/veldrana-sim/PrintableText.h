#pragma once

#include <string>
#include <string_view>

namespace veldrana_sim {

// `text` with its control characters written as escapes (\n, \t, \x1b, \u0085, ...), so that
// a message quoting a user's argument or file name stays on one line and cannot steer the
// terminal.
std::string PrintableText(std::string_view text);

// `text` as a message quotes a user's argument: printable, in single quotes.
std::string QuotedText(std::string_view text);

}  // namespace veldrana_sim
