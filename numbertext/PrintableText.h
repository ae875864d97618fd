#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text a message quotes from a user (an argument, an environment variable, a file name), made
// safe to show: every program and front-end escapes with this one rule, so a hostile value
// reads the same in a terminal, in a message box and on every build.
namespace printable_text {

// `text` with its control characters written as escapes (\n, \t, \x1b, \u0085, ...), the
// bidirectional controls too (\u202e), and each byte that is not UTF-8 as \xNN, so that a
// message quoting a user's argument or file name stays on one line, cannot steer the terminal
// or reorder the line, and reads the same on every build.
std::string PrintableText(std::string_view text);

// The most characters of a value a message quotes (an escape counts as the characters it is
// written with). A line naming what was wrong needs no more, and a message box stays narrower
// than a screen whatever was typed.
inline constexpr std::size_t kQuotedCharacters = 64;

// `text` as a message quotes a user's argument: printable, in single quotes. A value whose
// printable text is longer than kQuotedCharacters is cut after as many whole characters (an
// escape is never cut in two) and ends in "…" inside the quotes.
std::string QuotedText(std::string_view text);

}  // namespace printable_text
