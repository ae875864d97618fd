// The emulated reader's powers of ten against glibc's powl, bit for bit where it matters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "NativeExtended.h"
#include "PowerOfTen.h"

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && defined(__GLIBC__)

namespace {

using decimal_text::ExtendedPowerOfTen;
using decimal_text::kPowlExactLimit;
using pivot_arithmetic::Extended80;

TEST(ExtendedPowerOfTen, MatchesPowlBitForBitUpToTheLimit) {
    for (int k = 0; k <= kPowlExactLimit; ++k) {
        volatile long double exponent = k;  // powl at run time, not folded
        const long double expected = powl(10.0L, exponent);
        const long double actual = ToNative(ExtendedPowerOfTen(k));
        EXPECT_EQ(std::memcmp(&expected, &actual, 10), 0)
            << "10^" << k << ": powl " << expected << ", emulated " << actual;
    }
}

TEST(ExtendedPowerOfTen, KeepsTheMagnitudeToTheEndOfTheRange) {
    for (int k = kPowlExactLimit + 1; k <= 5000; ++k) {
        volatile long double exponent = k;
        const long double expected = powl(10.0L, exponent);
        const long double actual = ToNative(ExtendedPowerOfTen(k));
        ASSERT_EQ(std::isinf(expected), std::isinf(actual)) << "10^" << k;
        if (!std::isinf(expected)) {
            EXPECT_NEAR(static_cast<double>(actual / expected), 1.0, 1e-17) << "10^" << k;
        }
    }
    EXPECT_TRUE(ExtendedPowerOfTen(1 << 20).IsInfinite());
}

}  // namespace

#endif
