// The emulated extended type against the x87's long double, bit for bit. Needs a build where
// long double is the x87 type (x86-64 Linux, MinGW-w64).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "Extended80.h"
#include "NativeExtended.h"

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64

namespace {

using pivot_arithmetic::Extended80;

// Prints the raw sign-exponent word and significand in hex, since two values that differ in the
// last bit can look alike in decimal. The decimal part goes through double, so it shows inf or 0
// for values beyond double's range. The longest text is 54 characters (21 for the bits, up to 24
// for the number, 9 around it), which fits the buffer.
std::string Show(Extended80 x) {
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx (about %.17g)", x.SignExponent(),
                  static_cast<unsigned long long>(x.Significand()),
                  static_cast<double>(ToNative(x)));
    return text;
}

// Same bits, or both NaN (the x87 keeps a NaN operand's payload; the model meets none).
::testing::AssertionResult Same(Extended80 expected, Extended80 actual) {
    if (expected.IsNaN() && actual.IsNaN()) {
        return ::testing::AssertionSuccess();
    }
    // Comparing the fields rather than using == keeps +0 and -0 apart, so a wrong zero sign fails.
    if (expected.SignExponent() == actual.SignExponent() &&
        expected.Significand() == actual.Significand()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << Show(expected) << ", got " << Show(actual);
}

::testing::AssertionResult SameDouble(double expected, double actual) {
    // memcmp tells -0.0 from 0.0, which == would accept; a NaN matches any other NaN.
    if ((std::isnan(expected) && std::isnan(actual)) ||
        std::memcmp(&expected, &actual, sizeof expected) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// Every operation on a pair, emulated and native.
void ExpectOperationsAgree(long double a, long double b) {
    // Both operands cross over by their bits, so a mismatch below comes from the operation and not
    // from its inputs.
    const Extended80 x = FromNative(a);
    const Extended80 y = FromNative(b);
    volatile long double va = a, vb = b;  // no folding at compile time
    EXPECT_TRUE(Same(FromNative(va + vb), x + y)) << Show(x) << " + " << Show(y);
    EXPECT_TRUE(Same(FromNative(va - vb), x - y)) << Show(x) << " - " << Show(y);
    EXPECT_TRUE(Same(FromNative(va * vb), x * y)) << Show(x) << " * " << Show(y);
    EXPECT_TRUE(Same(FromNative(va / vb), x / y)) << Show(x) << " / " << Show(y);
    EXPECT_EQ(va < vb, x < y) << Show(x) << " < " << Show(y);
    EXPECT_EQ(va == vb, x == y) << Show(x) << " == " << Show(y);
    EXPECT_EQ(va > vb, x > y) << Show(x) << " > " << Show(y);
    // Only the first operand is narrowed to double; a caller that wants both checked must also
    // pass the pair swapped.
    EXPECT_TRUE(SameDouble(static_cast<double>(va), static_cast<double>(x))) << Show(x);
}

constexpr long double kTiny = LDBL_MIN;           // smallest normal
constexpr long double kDenormal = LDBL_TRUE_MIN;  // smallest subnormal
constexpr long double kUlpOfOne = LDBL_EPSILON;   // 2^-63
constexpr long double kInf = std::numeric_limits<long double>::infinity();

TEST(Extended80Test, EdgeCasesMatchTheX87) {
    struct Pair {
        const char* what;
        long double a, b;
    };
    // Each label names the case that one of the operations hits, though all of them run on the
    // pair. For the first two, 1 + 2^-64 lies halfway between 1 and 1 + 2^-63 and goes down to the
    // even 1, while 1 + 2^-63 + 2^-64 goes up to 1 + 2^-62. The last rows aim at the narrowing to
    // double: halfway between DBL_MAX and 2^1024 becomes infinity, just below it DBL_MAX.
    const Pair cases[] = {
        {"tie to even, down", 1.0L, kUlpOfOne / 2},
        {"tie to even, up", 1.0L + kUlpOfOne, kUlpOfOne / 2},
        {"just above a tie", 1.0L, kUlpOfOne / 2 + kUlpOfOne / 1024},
        {"carry out of the significand", 2.0L - kUlpOfOne, kUlpOfOne},
        {"all ones rounded up", 2.0L - kUlpOfOne, 2.0L - kUlpOfOne},
        {"cancellation", 1.0L + kUlpOfOne, 1.0L},
        {"cancellation across exponents", 1.0L, 1.0L - kUlpOfOne / 2},
        {"far apart", 1.0L, 0x1p-200L},
        {"far apart, below", -1.0L, 0x1p-200L},
        {"decimal constants", 0.3L, 0.05L},
        {"radians", 3.14L, 180.0L},
        {"signed zeros", -0.0L, 0.0L},
        {"negative zeros", -0.0L, -0.0L},
        {"zero and value", 0.0L, -2.5L},
        {"overflow", LDBL_MAX, LDBL_MAX},
        {"overflow by rounding", LDBL_MAX, 0x1p16319L},
        {"underflow to subnormal", kTiny, 0.75L},
        {"subnormal sum", kDenormal, kDenormal},
        {"subnormal to normal", kTiny - kDenormal, kDenormal},
        {"subnormal product tie", kTiny, 0x1.8p-63L},
        {"underflow to zero", kDenormal, 0.25L},
        {"smallest times half", kDenormal, 0.5L},
        {"infinities", kInf, -kInf},
        {"infinity and zero", kInf, 0.0L},
        {"NaN", std::numeric_limits<long double>::quiet_NaN(), 1.0L},
        {"double subnormal boundary", 0x1p-1074L, 0x1.8p0L},
        {"half the smallest double, a tie to zero", 0x1p-1075L, 0x1.0000000000002p-1075L},
        {"a double subnormal tie to even", 0x1.8p-1073L, 0x1.4p-1073L},
        {"rounding up to the smallest normal double", 0x1.fffffffffffffcp-1023L, 1.0L},
        {"double overflow boundary", 0x1.fffffffffffff8p1023L, 1.0L},
        {"just below the double overflow boundary", 0x1.fffffffffffff7fep1023L, 1.0L},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOperationsAgree(c.a, c.b);
        // The swapped call covers b - a and b / a, and narrows b to double.
        ExpectOperationsAgree(c.b, c.a);
    }
}

// Operands over the whole range, with runs of equal and close exponents, where carries,
// cancellations and ties happen.
long double RandomOperand(std::mt19937_64& random) {
    // One draw supplies the case (low three bits), the exponent (from bit 8 up) and the sign (bit
    // 40). Cases 3 to 7 share the last range, so five operands in eight fall there.
    const std::uint64_t bits = random();
    std::uint64_t significand = random();
    int exponent = 0;
    switch (bits % 8) {
        case 0:  // anywhere
            // The remainder stops at 0x7FFE, because exponent 0x7FFF would mean infinity or NaN.
            exponent = static_cast<int>((bits >> 8) % 0x7FFF);
            break;
        case 1:  // subnormal or near it
            exponent = static_cast<int>((bits >> 8) % 70);
            break;
        case 2:  // near overflow
            exponent = 0x7FFE - static_cast<int>((bits >> 8) % 70);
            break;
        case 3:  // few significant bits: exact results and ties
            // Clears the low 0 to 63 bits; a count of 60, for example, leaves only the top four.
            // The remainder also keeps the shift below the type's width, where it is defined.
            significand &= ~0ULL << (bits >> 8) % 64;
            [[fallthrough]];
        default:  // the model's range
            // Biased exponents 16313 to 16392, that is, magnitudes from 2^-70 to just under 2^10.
            exponent = 16383 - 70 + static_cast<int>((bits >> 8) % 80);
            break;
    }
    // The x87 format stores the integer bit explicitly. It must be set for a nonzero exponent, or
    // the x87 rejects the operand as invalid, and clear for exponent 0, or the value is no longer
    // an ordinary subnormal.
    if (exponent != 0) {
        significand |= 1ULL << 63;
    } else {
        significand &= ~(1ULL << 63);
    }
    const auto signExponent = static_cast<std::uint16_t>(exponent | ((bits >> 40) & 1) << 15);
    return ToNative(Extended80::FromBits(signExponent, significand));
}

// The fixed seed makes a failure repeatable, as the standard defines the sequence of mt19937_64.
TEST(Extended80Test, RandomOperationsMatchTheX87) {
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 2'000'000; ++i) {
        const long double a = RandomOperand(random);
        long double b = RandomOperand(random);
        if (i % 4 == 0) {
            // The factor is 1 + k * 2^-62 with k from 0 to 4, so b equals a or differs in its last
            // few bits, and a - b cancels nearly everything.
            b = a * (1 + static_cast<long double>(random() % 5) * 0x1p-62L);  // close to a
        }
        ExpectOperationsAgree(a, b);
        // The checks inside are non-fatal, so without this return one fault could print millions
        // of lines.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(Extended80Test, ConversionsFromDoubleAndIntegersAreExact) {
    std::mt19937_64 random(7);
    const double special[] = {0.0,     -0.0,      DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                              DBL_MAX, -HUGE_VAL, 0.1,     0.3,          HUGE_VAL};
    // Widening a double to long double is exact, which makes the native side a valid reference
    // here.
    for (double d : special) {
        EXPECT_TRUE(Same(FromNative(d), Extended80(d))) << d;
    }
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t bits = random();
        double d = 0;
        // Random bit patterns, unlike random values, also reach subnormals, infinities and NaNs.
        std::memcpy(&d, &bits, sizeof d);
        ASSERT_TRUE(Same(FromNative(d), Extended80(d))) << d;
        // Shifting by 0 to 63 bits spreads the integers over all magnitudes; only an unshifted
        // draw can come out negative, hence the check of -n as well.
        const auto n = static_cast<std::int64_t>(random() >> (random() % 64));
        ASSERT_TRUE(Same(FromNative(static_cast<long double>(n)), Extended80(n))) << n;
        ASSERT_TRUE(Same(FromNative(static_cast<long double>(-n)), Extended80(-n))) << n;
    }
    // The two ends of the integer ranges: -2^63 has no positive counterpart in the type, and 2^64
    // - 1 needs all 64 significand bits, where a double would round it to 2^64.
    const auto lowest = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE(Same(FromNative(static_cast<long double>(lowest)), Extended80(lowest)));
    const auto highest = std::numeric_limits<std::uint64_t>::max();
    EXPECT_TRUE(Same(FromNative(static_cast<long double>(highest)), Extended80(highest)));
}

TEST(Extended80Test, DecimalConstantsAreTheCompilersExtendedLiterals) {
    struct Constant {
        Extended80 emulated;
        long double native;
    };
    using pivot_arithmetic::ExtendedFromDecimal;
    // constexpr forces the decimal strings to be converted at compile time. Values such as 0.5 and
    // 180 are exact; 0.3 and 0.05 are not and test the rounding.
    constexpr Constant constants[] = {
        {ExtendedFromDecimal("0.3"), 0.3L},   {ExtendedFromDecimal("0.05"), 0.05L},
        {ExtendedFromDecimal("0.1"), 0.1L},   {ExtendedFromDecimal("0.15"), 0.15L},
        {ExtendedFromDecimal("3.14"), 3.14L}, {ExtendedFromDecimal("0.5"), 0.5L},
        {ExtendedFromDecimal("180"), 180.0L}, {ExtendedFromDecimal("90"), 90.0L},
        {ExtendedFromDecimal("30.3"), 30.3L}, {ExtendedFromDecimal("1234567.891"), 1234567.891L},
    };
    for (const Constant& c : constants) {
        EXPECT_TRUE(Same(FromNative(c.native), c.emulated)) << c.native;
    }
    EXPECT_TRUE(Same(FromNative(std::numbers::pi_v<long double>), pivot_arithmetic::kExtendedPi));
}

TEST(Extended80Test, LdexpAndNegation) {
    const long double values[] = {1.0L,     0.3L, -3.14L, kTiny, kDenormal,
                                  LDBL_MAX, 0.0L, -0.0L,  kInf};
    // From 1.0, -16382 gives the smallest normal, -16445 the smallest subnormal, and -16446 half
    // of that, a tie that goes to zero. The powers of 40000 either way overflow or underflow every
    // finite nonzero value in the list, even kDenormal upwards and LDBL_MAX downwards.
    const int powers[] = {0, 1, -1, 64, -64, -16382, -16445, -16446, 16383, 40000, -40000};
    for (long double v : values) {
        // Same compares signs too, so this requires negation to flip the sign of zeros and
        // infinity.
        EXPECT_TRUE(Same(FromNative(-v), -FromNative(v)));
        for (int n : powers) {
            EXPECT_TRUE(Same(FromNative(std::ldexp(v, n)), Ldexp(FromNative(v), n)))
                << Show(FromNative(v)) << " * 2^" << n;
        }
    }
}

}  // namespace

#endif
