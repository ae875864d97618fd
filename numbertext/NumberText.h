#pragma once

#include <string>

// Numbers as the program's own outputs write them (CSV, reports, messages): "." as the
// decimal separator whatever the locale, never thousands separators.
namespace number_text {

// The shortest text that reads back as exactly `value` (std::to_chars): "0.1", "-0", "1e+21",
// "5e-324", "inf", "nan". Fixed-point or scientific, whichever is shorter; fixed-point on a tie.
std::string Shortest(double value);

// `value` rounded to `decimals` places (0 or more) in fixed-point: "14.57", "-0.00", "3".
std::string Fixed(double value, int decimals);

}  // namespace number_text
