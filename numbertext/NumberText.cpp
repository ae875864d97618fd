#include "NumberText.h"

#include <limits>

#include "DoubleChars.h"

namespace number_text {

std::string Shortest(double value) {
    // The longest: "-2.2250738585072014e-308", 24 characters.
    char text[32];
    return {text, double_chars::Shortest(text, text + sizeof text, value)};
}

std::string Fixed(double value, int decimals) {
    // Sign, every integer digit of the largest double, the point and the decimals.
    std::string text(std::numeric_limits<double>::max_exponent10 + 3 + decimals, '\0');
    const char* end = double_chars::Fixed(text.data(), text.data() + text.size(), value, decimals);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

}  // namespace number_text
