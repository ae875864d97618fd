// Properties of the reader on any text:
// - swapping "," and "." in the text and in the separator changes nothing;
// - an accepted value is finite;
// - the writer's text of an accepted value reads back to it within 15 significant digits
//   (or is refused, when those digits round past the largest double).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "DecimalText.h"

using decimal_text::ReadDecimal;
using decimal_text::WriteGeneral;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string swapped = text;
    for (char& c : swapped) {
        c = c == ',' ? '.' : c == '.' ? ',' : c;
    }
    const auto comma = ReadDecimal(text, ",");
    const auto point = ReadDecimal(swapped, ".");
    if (comma.has_value() != point.has_value()) {
        std::abort();
    }
    if (!comma) {
        return 0;
    }
    if (!std::isfinite(*comma) || std::memcmp(&*comma, &*point, sizeof(double)) != 0) {
        std::abort();
    }
    const auto back = ReadDecimal(WriteGeneral(*comma, ","), ",");
    if (!back) {
        if (std::fabs(*comma) < 1.797693134862315e308) {
            std::abort();
        }
    } else if (std::fabs(*back - *comma) > std::fmax(std::fabs(*comma) * 1e-14, 5e-324)) {
        std::abort();
    }
    return 0;
}
