#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between numbers and the text an operator types or reads, with the decimal
// separator of the user's locale passed in. Independent of the C locale.
namespace decimal_text {

// Reads a plain decimal number: spaces (U+0020 only), an optional sign, digits with at most
// one decimal separator, an optional exponent ("E" or "e", optional sign, digits while the
// exponent is below 500), spaces. Digits are accumulated in a 64-bit mantissa and scaled
// once by the power of ten. Returns nothing for any other text and for a magnitude beyond
// the largest double; a magnitude too small for a double reads as 0.
std::optional<double> ReadDecimal(std::string_view text, std::string_view decimalSeparator);

// Writes a number in general format with 15 significant digits: fixed-point from 0.0001 up
// to 10^15, scientific beyond, trailing zeros dropped, no thousands separators. The 15 digits
// are rounded half up on the sixteenth digit of the 18-digit decimal form.
std::string WriteGeneral(double value, std::string_view decimalSeparator);

}  // namespace decimal_text
