#include "DoubleChars.h"

// VELDRANA_DOUBLE_CHARS_FMT builds the fmt side natively too, so that a test can compare it
// with std::to_chars.
#if defined(__EMSCRIPTEN__) || defined(VELDRANA_DOUBLE_CHARS_FMT)
#define VELDRANA_DOUBLE_CHARS_USE_FMT 1
#endif

#if VELDRANA_DOUBLE_CHARS_USE_FMT
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>
#else
#include <charconv>
#endif

namespace double_chars {

#if VELDRANA_DOUBLE_CHARS_USE_FMT

namespace {

char* Copy(char* first, char* last, const char* text, const char* end) {
    const auto size = std::min(end - text, last - first);
    return std::copy(text, text + size, first);
}

template <typename... Args>
char* Format(char* first, char* last, fmt::format_string<Args...> format, Args&&... args) {
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), format,
                            std::forward<Args>(args)...)
        .out;
}

}  // namespace

char* Shortest(char* first, char* last, double value) {
    if (!std::isfinite(value) || value == 0) {
        return Format(first, last, "{}", value);
    }
    // fmt's shortest round-trip digits, in its own choice of notation ("1e+16", "0.001",
    // "123.5"): read back as digits d1 d2 ... dn and the decimal exponent of d1.
    char fmtText[32];
    char* fmtEnd = fmt::format_to(fmtText, "{}", std::fabs(value));
    *fmtEnd = '\0';  // for the exponent's std::atoi
    char digits[20];
    int count = 0;
    int pointAfter = -1;  // digits before the point, counted leading zeros included
    int exponent = 0;
    int leadingZeros = 0;
    for (const char* at = fmtText; at != fmtEnd; ++at) {
        if (*at == '.') {
            pointAfter = count + leadingZeros;
        } else if (*at == 'e') {
            exponent = std::atoi(at + 1);
            break;
        } else if (count == 0 && *at == '0') {
            ++leadingZeros;
        } else {
            digits[count++] = *at;
        }
    }
    if (pointAfter < 0) {
        pointAfter = count + leadingZeros;
    }
    exponent += pointAfter - leadingZeros - 1;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    // std::to_chars's choice: the fewer characters, fixed-point on a tie.
    const int fixedLength = exponent >= count - 1 ? exponent + 1
                            : exponent >= 0       ? count + 1
                                                  : count + 1 - exponent;
    const int scientificLength =
        count + (count > 1 ? 1 : 0) + 2 + (exponent >= 100 || exponent <= -100 ? 3 : 2);

    char text[40];
    char* at = text;
    if (std::signbit(value)) {
        *at++ = '-';
    }
    if (fixedLength <= scientificLength) {
        if (exponent >= count - 1) {
            // A whole number: std::to_chars writes its exact digits, which from the
            // seventeenth on can differ from the shortest digits followed by zeros.
            return Format(first, last, "{:.0f}", value);
        }
        if (exponent >= 0) {
            at = std::copy(digits, digits + exponent + 1, at);
            *at++ = '.';
            at = std::copy(digits + exponent + 1, digits + count, at);
        } else {
            *at++ = '0';
            *at++ = '.';
            at = std::fill_n(at, -exponent - 1, '0');
            at = std::copy(digits, digits + count, at);
        }
    } else {
        *at++ = digits[0];
        if (count > 1) {
            *at++ = '.';
            at = std::copy(digits + 1, digits + count, at);
        }
        at = fmt::format_to(at, "e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    return Copy(first, last, text, at);
}

char* Fixed(char* first, char* last, double value, int decimals) {
    return Format(first, last, "{:.{}f}", value, decimals);
}

char* Scientific(char* first, char* last, double value, int decimals) {
    return Format(first, last, "{:.{}e}", value, decimals);
}

#else

char* Shortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value).ptr;
}

char* Fixed(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}

char* Scientific(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::scientific, decimals).ptr;
}

#endif

}  // namespace double_chars
