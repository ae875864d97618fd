#include "DecimalText.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "ExtendedForm.h"
#include "PowerOfTen.h"

#include "DoubleChars.h"

namespace decimal_text {

namespace {

// The scaling is done in the x87 extended type (native or emulated, the same bits), so
// that only the final store rounds to double.
using Wide = pivot_arithmetic::Extended;

constexpr std::uint64_t kMaxMantissa = std::numeric_limits<std::uint64_t>::max();
constexpr int kExponentLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^k, correctly rounded (see PowerOfTen.h), the same bits in every build.
Wide PowerOfTen(int k) {
    return pivot_arithmetic::FromExtended80(ExtendedPowerOfTen(k));
}

// Smallest magnitude that rounds to infinity when stored as a double.
Wide DoubleOverflowThreshold() {
    return static_cast<Wide>(DBL_MAX) +
           pivot_arithmetic::Ldexp(Wide{1}, DBL_MAX_EXP - DBL_MANT_DIG - 1);
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text, std::string_view decimalSeparator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i] == ' ') {
            ++i;
        }
    };

    skipSpaces();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::uint64_t mantissa = 0;
    bool mantissaFull = false;  // once a digit is dropped, every later one is too
    long long scale = 0;        // power of ten the mantissa stands for
    bool anyMantissaCharacter = false;
    auto takeDigit = [&](int digit, bool fraction) {
        anyMantissaCharacter = true;
        if (!mantissaFull && mantissa <= (kMaxMantissa - static_cast<unsigned>(digit)) / 10) {
            mantissa = mantissa * 10 + static_cast<unsigned>(digit);
            scale -= fraction ? 1 : 0;
        } else {
            mantissaFull = true;
            scale += fraction ? 0 : 1;
        }
    };

    while (i < n && IsDigit(text[i])) {
        takeDigit(text[i++] - '0', false);
    }
    if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
        anyMantissaCharacter = true;
        i += decimalSeparator.size();
        while (i < n && IsDigit(text[i])) {
            takeDigit(text[i++] - '0', true);
        }
    }
    if (!anyMantissaCharacter) {
        return std::nullopt;
    }

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // A digit left over once the exponent has reached 500 makes the text invalid below.
        while (i < n && IsDigit(text[i]) && exponent < kExponentLimit) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        exponent = exponentNegative ? -exponent : exponent;
    }

    skipSpaces();
    if (i != n) {
        return std::nullopt;
    }

    if (mantissa == 0) {
        return negative ? -0.0 : 0.0;
    }
    const long long power = scale + exponent;
    Wide value = static_cast<Wide>(mantissa);
    // Large powers overflow to infinity: a product then overflows and is refused, a
    // quotient becomes 0, as a magnitude too small for the type should.
    const int magnitude = static_cast<int>(std::min<long long>(std::llabs(power), 1 << 20));
    value = power >= 0 ? value * PowerOfTen(magnitude) : value / PowerOfTen(magnitude);
    if (!(value < DoubleOverflowThreshold())) {
        return std::nullopt;
    }
    const double result = static_cast<double>(value);
    return negative ? -result : result;
}

std::string WriteGeneral(double value, std::string_view decimalSeparator) {
    constexpr int kDigits = 15;
    if (value == 0) {
        return "0";
    }

    // 18 significant digits first: "d.ddddddddddddddddde[+-]xx".
    std::array<char, 40> buffer{};
    // 40 characters hold any double at this precision.
    const char* end = double_chars::Scientific(buffer.data(), buffer.data() + buffer.size(),
                                               std::fabs(value), 17);
    std::array<char, 18> digits{};
    digits[0] = buffer[0];
    for (int k = 1; k < 18; ++k) {
        digits[static_cast<std::size_t>(k)] = buffer[static_cast<std::size_t>(k) + 1];
    }
    const char* exponentText = buffer.data() + 20;  // after "e"
    int exponent = 0;
    std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), end, exponent);

    // The sixteenth digit decides, half up.
    if (digits[kDigits] >= '5') {
        int k = kDigits - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') {
            digits[static_cast<std::size_t>(k--)] = '0';
        }
        if (k < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(k)];
        }
    }
    int count = kDigits;
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
    }
    const std::string_view significant(digits.data(), static_cast<std::size_t>(count));

    std::string text;
    if (value < 0) {
        text += '-';
    }
    if (exponent >= -4 && exponent < kDigits) {
        if (exponent < 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += significant;
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (significant.size() <= integerDigits) {
                text += significant;
                text.append(integerDigits - significant.size(), '0');
            } else {
                text += significant.substr(0, integerDigits);
                text += decimalSeparator;
                text += significant.substr(integerDigits);
            }
        }
    } else {
        text += significant[0];
        if (significant.size() > 1) {
            text += decimalSeparator;
            text += significant.substr(1);
        }
        text += 'E';
        if (exponent < 0) {
            text += '-';
        }
        text += std::to_string(std::abs(exponent));
    }
    return text;
}

}  // namespace decimal_text
