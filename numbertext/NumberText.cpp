#include "NumberText.h"

#include <charconv>
#include <limits>

namespace number_text {

std::string Shortest(double value) {
    // The longest: "-2.2250738585072014e-308", 24 characters.
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string Fixed(double value, int decimals) {
    // Sign, every integer digit of the largest double, the point and the decimals.
    std::string text(std::numeric_limits<double>::max_exponent10 + 3 + decimals, '\0');
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

}  // namespace number_text
