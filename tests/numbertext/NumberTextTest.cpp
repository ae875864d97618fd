#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "NumberText.h"

namespace {

using number_text::Fixed;
using number_text::Shortest;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Shortest, WritesTheShortestTextThatReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {0.3, "0.3"},
        {1.0 / 3, "0.3333333333333333"},
        {-1.5, "-1.5"},
        {123456, "123456"},
        {9007199254740992.0, "9007199254740992"},
        // Fixed-point or scientific, whichever is shorter.
        {1e15, "1e+15"},
        {1e20, "1e+20"},
        {1e21, "1e+21"},
        {123456789012345683968.0, "123456789012345683968"},
        {0.001234, "0.001234"},
        {0.000001234, "1.234e-06"},
        {1e-6, "1e-06"},
        {1e-7, "1e-07"},
        {1.5e-7, "1.5e-07"},
        // The ends of the range, denormals included.
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {std::nextafter(DBL_MIN, 0.0), "2.225073858507201e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-std::numeric_limits<double>::denorm_min(), "-5e-324"},
        {kInfinity, "inf"},
        {-kInfinity, "-inf"},
    };
    for (const Case& c : cases) {
        const std::string text = Shortest(c.value);
        EXPECT_EQ(text, c.text);
        if (std::isfinite(c.value)) {
            // strtod, not std::from_chars, which WebAssembly's C++ library lacks for doubles.
            const double back = std::strtod(text.c_str(), nullptr);
            EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << text << " reads back";
        }
    }
    EXPECT_EQ(Shortest(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(Fixed, RoundsTheExactValueToTheDecimalsAsked) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "0.0"},
        {-0.0, 1, "-0.0"},
        {3, 0, "3"},
        {14.574999, 2, "14.57"},
        {123.456, 4, "123.4560"},
        // The binary value decides, not its shortest text: 2.345 lies above the tie, 0.125
        // and 2.5 are ties and go to even.
        {2.345, 2, "2.35"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {-0.004, 2, "-0.00"},
        {1e21, 0, "1000000000000000000000"},
        {std::numeric_limits<double>::denorm_min(), 3, "0.000"},
        {kInfinity, 2, "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    }
}

TEST(Fixed, WritesEveryDigitOfTheLargestDouble) {
    const std::string text = Fixed(-DBL_MAX, 2);
    ASSERT_EQ(text.size(), 1 + 309 + 3);
    EXPECT_TRUE(text.starts_with("-179769313486231570814527423731704356798070567525844996598917"));
    EXPECT_TRUE(text.ends_with("858368.00"));
}

}  // namespace
