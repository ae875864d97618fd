#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DecimalText.h"

using decimal_text::ReadDecimal;
using decimal_text::WriteGeneral;

namespace {

struct ReadCase {
    std::string text;
    std::optional<double> value;  // nothing: rejected
};

void ExpectReads(const std::vector<ReadCase>& cases, std::string_view separator) {
    for (const ReadCase& c : cases) {
        const auto read = ReadDecimal(c.text, separator);
        EXPECT_EQ(read.has_value(), c.value.has_value())
            << "\"" << c.text << "\" with separator \"" << separator << "\"";
        if (read && c.value) {
            EXPECT_EQ(*read, *c.value) << "\"" << c.text << "\"";
        }
    }
}

const std::nullopt_t kRejected = std::nullopt;

TEST(ReadDecimal, CommaSeparator) {
    ExpectReads(
        {
            {"100", 100},
            {" 50 ", 50},
            {"+5", 5},
            {"5,", 5},
            {",", 0},
            {",5", 0.5},
            {"1e2", 100},
            {"1E", 1},
            {"1E+", 1},
            {"2,5E1", 25},
            {"-10", -10},
            {"1E-400", 0},
            {"0,3", 0.3},
            {"30,3", 30.3},
            {"007", 7},
            {"1E499", kRejected},  // fits the scaling, not a double
            {"", kRejected},
            {"   ", kRejected},
            {"abc", kRejected},
            {"-", kRejected},
            {"+", kRejected},
            {"1.5", kRejected},
            {"1 000", kRejected},
            {"1,5,0", kRejected},
            {"INF", kRejected},
            {"NAN", kRejected},
            {"1E400", kRejected},
            {"1E5000", kRejected},
            {"\t5", kRejected},
            {"5\t", kRejected},
            {"E5", kRejected},
            {"--5", kRejected},
            {"5-", kRejected},
            {"1e2,5", kRejected},
            {"\xc2\xa0"
             "5",
             kRejected},  // no-break space
        },
        ",");
}

TEST(ReadDecimal, PointSeparator) {
    ExpectReads({{"1,5", kRejected}, {"1.5", 1.5}, {".", 0}, {"0.3", 0.3}, {"-.5e1", -5}}, ".");
}

TEST(ReadDecimal, ExponentStopsTakingDigitsAtFiveHundred) {
    ExpectReads(
        {
            {"1E-499", 0},
            {"1E-0499", 0},
            {"1E0000000000000000002", 100},  // leading zeros keep it below 500
            {"1E-5000", kRejected},
            {"1E500", kRejected},  // 500 itself is read, and overflows a double
            {"1E-500", 0},
        },
        ",");
}

TEST(ReadDecimal, MantissaOfSixtyFourBitsScaledOnce) {
    ExpectReads(
        {
            // 20 digits fit 64 bits; further digits only shift the scale.
            {"18446744073709551615", 18446744073709551615.0},
            {"184467440737095516159", 184467440737095516150.0},
            {"0,000000000000000000000000000001", 1e-30},
            {"12345678901234567890123,0", 12345678901234567890000.0},
            {"1" + std::string(400, '0'), kRejected},  // 1E400
            {std::string(400, '0') + "1", 1},
            {"0," + std::string(330, '0') + "1", 0},  // too small for a double: 0
            {"179769313486231570000E288", DBL_MAX},
            {"17976931348623159E292", kRejected},  // rounds past the largest double
            {"4,9406564584124654E-324", 4.9406564584124654E-324},
        },
        ",");
}

TEST(ReadDecimal, NegativeZeroAndSmallValues) {
    const auto zero = ReadDecimal("-0", ",");
    ASSERT_TRUE(zero);
    EXPECT_EQ(*zero, 0);
    const auto tiny = ReadDecimal("-1E-400", ",");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(*tiny, 0);
}

TEST(ReadDecimal, IgnoresTheCLocale) {
    // The window's toolkit switches the C locale to the user's; the reading must not follow.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    for (const char* name : {"pt_BR.UTF-8", "de_DE.UTF-8", "C"}) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr) {
            continue;
        }
        EXPECT_EQ(ReadDecimal("2,5", ","), 2.5) << name;
        EXPECT_EQ(ReadDecimal("2.5", "."), 2.5) << name;
        EXPECT_EQ(WriteGeneral(30.30000000000005, ","), "30,3000000000001") << name;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ReadDecimal, MultiCharacterSeparator) {
    // Some locales use a non-ASCII decimal mark; it arrives as UTF-8.
    const std::string arabic = "\xd9\xab";  // U+066B
    EXPECT_EQ(ReadDecimal("1" + arabic + "5", arabic), 1.5);
    EXPECT_EQ(ReadDecimal("1.5", arabic), std::nullopt);
}

// Random texts over the reader's whole range, where scaling in extended and rounding to
// double can differ from a correctly rounded reading. Every build scales with the same
// correctly rounded powers and the same once-rounded products and quotients, so each must
// read every text to the same double. The expected value is an FNV-1a hash of the doubles'
// bits (1 for a refused text), worked out once by this test in the x86-64 long double build
// and found again in the emulated one.
TEST(ReadDecimal, RandomTextsReadToTheSameDoublesInEveryBuild) {
    std::mt19937_64 random(42);
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ULL;
        }
    };
    for (int i = 0; i < 300'000; ++i) {
        std::string text;
        const auto digits = static_cast<int>(1 + random() % 25);
        const auto point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += ',';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        text += 'E' + std::to_string(static_cast<int>(random() % 701) - 350);
        const auto read = ReadDecimal(text, ",");
        std::uint64_t bits = 1;  // refused
        if (read) {
            std::memcpy(&bits, &*read, sizeof bits);
        }
        mix(bits);
    }
    EXPECT_EQ(hash, 14067247713687162967ULL);
}

struct WriteCase {
    double value;
    std::string comma;  // with "," as the separator
};

TEST(WriteGeneral, RelativeTimeTexts) {
    // The relative time after ticks 1, 10, 100, 101, 143, 333, 334 and 335.
    const std::vector<WriteCase> cases = {
        {0.3, "0,3"},
        {2.9999999999999996, "3"},
        {30.00000000000005, "30"},
        {30.30000000000005, "30,3000000000001"},
        {42.89999999999995, "42,8999999999999"},
        {99.89999999999941, "99,8999999999994"},
        {0, "0"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(WriteGeneral(c.value, ","), c.comma) << c.value;
        std::string point = c.comma;
        for (char& ch : point) {
            ch = ch == ',' ? '.' : ch;
        }
        EXPECT_EQ(WriteGeneral(c.value, "."), point) << c.value;
    }
}

TEST(WriteGeneral, FormatRules) {
    const std::vector<WriteCase> cases = {
        {-0.0, "0"},
        {100, "100"},
        {-2.5, "-2,5"},
        {0.0001, "0,0001"},
        {0.00012345, "0,00012345"},
        {0.00009999, "9,999E-5"},
        {1e-5, "1E-5"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {9999999999999998.0, "1E16"},  // the rounding carries into a new digit
        {0.1, "0,1"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {DBL_MAX, "1,79769313486232E308"},
        {5e-324, "4,94065645841247E-324"},
        // The exact value is 9.104182419012674998..., so correct rounding to 15 digits
        // would end in 7; the 18-digit form ends in 500 and its sixteenth digit rounds up.
        {9.104182419012675, "9,10418241901268"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(WriteGeneral(c.value, ","), c.comma) << c.value;
    }
}

TEST(WriteGeneral, RoundTripsThroughTheReaderToFifteenDigits) {
    for (const double v : {0.3, 42.89999999999995, 1234.5678, 1e-3, 77.0}) {
        const auto back = ReadDecimal(WriteGeneral(v, ","), ",");
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
}

}  // namespace
