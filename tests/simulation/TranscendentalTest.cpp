// Sine, cosine and arctangent against MPFR's correctly rounded values: the extended ones
// (64-bit significand) and the double ones, on random arguments over the whole range, the
// model's own arguments, arguments next to multiples of pi/2, and the special values. Also
// each path alone: the fast one's error must lie within the bound its rounding trusts, and
// the slow one, which the fast one rarely needs, must round correctly by itself. MPFR
// computes in integers, so the reference is the same on every machine.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Extended80.h"
#include "Transcendental.h"

namespace {

using pivot_arithmetic::Extended80;
using pivot_arithmetic::Uint128;
namespace detail = pivot_arithmetic::transcendental_detail;

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR numbers with the extended type's exponent range and subnormals, or at any precision.
class Mpfr {
  public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

void SetExtended(mpfr_ptr out, Extended80 x) {
    // Exact: significand x 2^(biased - 16383 - 63), subnormals at the lowest exponent.
    const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
    mpfr_set_uj_2exp(out, x.Significand(), biased - 16383 - 63, MPFR_RNDN);
    if (x.Negative()) {
        mpfr_neg(out, out, MPFR_RNDN);
    }
}

Extended80 ExtendedOf(mpfr_srcptr v) {
    // v has at most 64 significant bits: its significand and exponent rebuild it exactly.
    if (mpfr_zero_p(v)) {
        return mpfr_signbit(v) ? -Extended80(0) : Extended80(0);
    }
    Mpfr magnitude(64);
    mpfr_abs(magnitude.get(), v, MPFR_RNDN);
    const mpfr_exp_t exponent = mpfr_get_exp(magnitude.get());  // v = m 2^exponent, m in [1/2, 1)
    mpfr_mul_2si(magnitude.get(), magnitude.get(), 64 - exponent, MPFR_RNDN);
    const std::uint64_t significand = mpfr_get_uj(magnitude.get(), MPFR_RNDN);
    const Extended80 r = Extended80::Round(mpfr_signbit(v) != 0, static_cast<int>(exponent) - 1,
                                           static_cast<Uint128>(significand) << 64, false);
    return r;
}

// The correctly rounded value of f(x) at 64 bits, with the extended type's range.
Extended80 Reference(MpfrFunction f, Extended80 x) {
    mpfr_set_emin(-16444);  // 2^-16445 is the smallest subnormal
    mpfr_set_emax(16384);
    Mpfr in(64), out(64);
    SetExtended(in.get(), x);
    const int ternary = f(out.get(), in.get(), MPFR_RNDN);
    mpfr_subnormalize(out.get(), ternary, MPFR_RNDN);
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    return ExtendedOf(out.get());
}

double ReferenceDouble(MpfrFunction f, double x) {
    Mpfr in(53), out(53);
    mpfr_set_d(in.get(), x, MPFR_RNDN);
    f(out.get(), in.get(), MPFR_RNDN);
    return mpfr_get_d(out.get(), MPFR_RNDN);
}

bool SameBits(Extended80 a, Extended80 b) {
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::string Show(Extended80 x) {
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.SignExponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

Extended80 FromParts(bool negative, int exponent, std::uint64_t significand) {
    return Extended80::FromBits(
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383)),
        significand | (1ULL << 63));
}

struct Function {
    const char* name;
    Extended80 (*extended)(Extended80);
    MpfrFunction reference;
};

const Function kFunctions[] = {
    {"sin", pivot_arithmetic::Sin, mpfr_sin},
    {"cos", pivot_arithmetic::Cos, mpfr_cos},
    {"atan", pivot_arithmetic::Atan, mpfr_atan},
};

// Every function on every argument, the sine and cosine together too; returns the misses.
int CountWrong(const std::vector<Extended80>& arguments) {
    int wrong = 0;
    for (const Extended80 x : arguments) {
        for (const Function& f : kFunctions) {
            const Extended80 expected = Reference(f.reference, x);
            const Extended80 actual = f.extended(x);
            if (!SameBits(actual, expected) && ++wrong <= 10) {
                ADD_FAILURE() << f.name << "(" << Show(x) << ") = " << Show(actual) << ", not "
                              << Show(expected);
            }
        }
        const auto both = pivot_arithmetic::SinCos(x);
        EXPECT_TRUE(SameBits(both.Sin, pivot_arithmetic::Sin(x)) &&
                    SameBits(both.Cos, pivot_arithmetic::Cos(x)))
            << Show(x);
    }
    return wrong;
}

// Random significands at exponents drawn from [low, high], either sign.
std::vector<Extended80> RandomArguments(std::mt19937_64& random, int count, int low, int high) {
    std::vector<Extended80> v;
    std::uniform_int_distribution<int> exponent(low, high);
    for (int i = 0; i < count; ++i) {
        v.push_back(FromParts((random() & 1) != 0, exponent(random), random()));
    }
    return v;
}

TEST(Transcendental, RandomArgumentsAreCorrectlyRounded) {
    std::mt19937_64 random(25);
    struct Range {
        const char* name;
        int count, low, high;
    };
    const Range kRanges[] = {
        {"the model's radians, up to 8", 60'000, -3, 2},
        {"small, down to where the result is the argument", 20'000, -36, -4},
        {"moderate, the quotients of the headings", 20'000, 3, 70},
        {"the whole range", 20'000, -16382, 16383},
    };
    for (const Range& r : kRanges) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CountWrong(RandomArguments(random, r.count, r.low, r.high)), 0);
    }
}

// Every angle that the end tower's steps of 0.05 reach, in both directions, in radians as
// the model converts them, and the slopes of spans between such points.
TEST(Transcendental, TheModelsArgumentsAreCorrectlyRounded) {
    using pivot_arithmetic::ExtendedFromDecimal;
    const Extended80 step = ExtendedFromDecimal("0.05");
    const Extended80 pi = ExtendedFromDecimal("3.14");
    std::vector<Extended80> radians;
    for (double a = 0; a <= 360; a = static_cast<double>(Extended80(a) + step)) {
        radians.push_back(pi * Extended80(a) / Extended80(180));
    }
    EXPECT_EQ(CountWrong(radians), 0);
    std::vector<Extended80> slopes;
    for (std::size_t i = 0; i + 100 < radians.size(); i += 7) {
        const auto end = pivot_arithmetic::SinCos(radians[i]);
        const auto middle = pivot_arithmetic::SinCos(radians[i + 100]);
        const double ex = static_cast<double>(end.Cos * Extended80(3));
        const double ey = static_cast<double>(end.Sin * Extended80(3));
        const double mx = static_cast<double>(middle.Cos * Extended80(2));
        const double my = static_cast<double>(middle.Sin * Extended80(2));
        slopes.push_back((Extended80(ey) - Extended80(my)) / (Extended80(ex) - Extended80(mx)));
    }
    EXPECT_EQ(CountWrong(slopes), 0);
}

// The extended values nearest to k pi/2: the reduction leaves almost nothing of them, so
// their sine or cosine needs every bit of it.
std::vector<Extended80> NextToMultiplesOfHalfPi(std::mt19937_64& random, int count) {
    std::vector<Extended80> v;
    Mpfr halfPi(400), multiple(400), rounded(64);
    mpfr_const_pi(halfPi.get(), MPFR_RNDN);
    mpfr_div_2ui(halfPi.get(), halfPi.get(), 1, MPFR_RNDN);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t k = 1 + (random() >> (random() % 64));
        Mpfr factor(64);
        mpfr_set_uj(factor.get(), k, MPFR_RNDN);
        mpfr_mul(multiple.get(), halfPi.get(), factor.get(), MPFR_RNDN);
        mpfr_set(rounded.get(), multiple.get(), MPFR_RNDN);
        v.push_back(ExtendedOf(rounded.get()));
    }
    return v;
}

TEST(Transcendental, NextToMultiplesOfHalfPiAreCorrectlyRounded) {
    std::mt19937_64 random(2);
    EXPECT_EQ(CountWrong(NextToMultiplesOfHalfPi(random, 20'000)), 0);
}

// Next to a multiple of pi the cosine is within 2^-64 of 1 or -1, where the fast path's
// interval reaches past the power of two: the fast path must still decide it.
TEST(Transcendental, ResultsNextToOneNeedNoSlowPath) {
    using pivot_arithmetic::Cos;
    const Extended80 nearThreeHalvesPi = Extended80::FromBits(0x4001, 0x96cbe3f9990e91a8ULL);
    const Extended80 nearThreePi = Extended80::FromBits(0x4002, 0x96cbe3f9990e91a8ULL);
    const Extended80 nearFourPi = Extended80::FromBits(0x4002, 0xc90fdaa22168c235ULL);
    const auto before = detail::SlowPathCalls();
    for (const Extended80 x : {nearThreePi, nearFourPi}) {
        EXPECT_TRUE(SameBits(Cos(x), Reference(mpfr_cos, x))) << Show(x);
    }
    EXPECT_TRUE(
        SameBits(pivot_arithmetic::Sin(nearThreeHalvesPi), Reference(mpfr_sin, nearThreeHalvesPi)));
    EXPECT_EQ(detail::SlowPathCalls(), before);
}

TEST(Transcendental, DoublesAreCorrectlyRounded) {
    using pivot_arithmetic::correctly_rounded::Cos;
    using pivot_arithmetic::correctly_rounded::Sin;
    std::mt19937_64 random(53);
    std::vector<double> arguments = {0.0,  -0.0,  1e-300, 0x1p-27, 1.0, 3.141592653589793,
                                     1e22, 1e300, -2.5};
    for (int i = 0; i < 50'000; ++i) {
        const double scale = std::ldexp(1.0, static_cast<int>(random() % 80) - 40);
        arguments.push_back(std::uniform_real_distribution<double>(-scale, scale)(random));
    }
    for (int i = 0; i < 5'000; ++i) {  // the water's angles: fractions of a turn
        arguments.push_back(2 * 3.141592653589793 * static_cast<double>(i) / 5'000);
    }
    int wrong = 0;
    for (const double x : arguments) {
        const auto both = pivot_arithmetic::correctly_rounded::SinCos(x);
        for (const auto& [name, actual, expected] :
             {std::tuple{"sin", Sin(x), ReferenceDouble(mpfr_sin, x)},
              std::tuple{"cos", Cos(x), ReferenceDouble(mpfr_cos, x)},
              std::tuple{"sin of SinCos", both.Sin, ReferenceDouble(mpfr_sin, x)},
              std::tuple{"cos of SinCos", both.Cos, ReferenceDouble(mpfr_cos, x)}}) {
            if (std::memcmp(&actual, &expected, sizeof actual) != 0 && ++wrong <= 10) {
                ADD_FAILURE() << name << "(" << std::hexfloat << x << ") = " << actual << ", not "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Transcendental, SpecialArguments) {
    using pivot_arithmetic::Atan;
    using pivot_arithmetic::Cos;
    using pivot_arithmetic::Sin;
    const Extended80 inf = Extended80::Infinity();
    const Extended80 smallest = Extended80::FromBits(0, 1);  // the least subnormal
    const Extended80 largest = Extended80::FromBits(0x7FFE, ~0ULL);
    EXPECT_TRUE(Sin(inf).IsNaN());
    EXPECT_TRUE(Cos(-inf).IsNaN());
    EXPECT_TRUE(Sin(Extended80::NaN()).IsNaN());
    EXPECT_TRUE(Cos(Extended80::NaN()).IsNaN());
    EXPECT_TRUE(Atan(Extended80::NaN()).IsNaN());
    // Encodings the x87 refuses: an unnormal, a pseudo-infinity, a pseudo-NaN.
    for (const Extended80 odd : {Extended80::FromBits(0x4000, 1), Extended80::FromBits(0x7FFF, 0),
                                 Extended80::FromBits(0x7FFF, 1ULL << 62)}) {
        EXPECT_TRUE(Sin(odd).IsNaN() && Cos(odd).IsNaN() && Atan(odd).IsNaN()) << Show(odd);
    }
    // A pseudo-denormal is the smallest normal number.
    const Extended80 pseudoDenormal = Extended80::FromBits(0, 1ULL << 63);
    EXPECT_TRUE(SameBits(Sin(pseudoDenormal), Extended80::FromBits(1, 1ULL << 63)));
    EXPECT_TRUE(SameBits(Atan(inf), Reference(mpfr_atan, inf)));
    EXPECT_TRUE(SameBits(Atan(-inf), Reference(mpfr_atan, -inf)));
    EXPECT_TRUE(SameBits(Sin(-Extended80(0)), -Extended80(0)));
    EXPECT_TRUE(SameBits(Atan(-Extended80(0)), -Extended80(0)));
    EXPECT_TRUE(SameBits(Cos(-Extended80(0)), Extended80(1)));
    // The edges of the shortcuts: tiny arguments, and arctangents of 2^67 and beyond.
    EXPECT_EQ(CountWrong({smallest, -smallest, largest, -largest, FromParts(false, -34, ~0ULL),
                          FromParts(false, -33, 0), FromParts(true, 66, ~0ULL),
                          FromParts(false, 67, 0), Extended80(1), Extended80(-1)}),
              0);
}

// The fast path's value must hold the exact one well within the bound that its rounding
// trusts: measured with 400 bits, on the arguments above.
TEST(Transcendental, FastPathErrorStaysWithinItsBound) {
    std::mt19937_64 random(7);
    std::vector<Extended80> arguments = RandomArguments(random, 20'000, -34, 70);
    const auto more = NextToMultiplesOfHalfPi(random, 5'000);
    arguments.insert(arguments.end(), more.begin(), more.end());
    const auto wide = RandomArguments(random, 5'000, -16382, 16383);
    arguments.insert(arguments.end(), wide.begin(), wide.end());
    Mpfr exact(400), approximation(400), difference(400), bound(400);
    double worstRatio = 0;  // error over bound
    int beyond = 0;
    for (const Extended80 x : arguments) {
        const detail::FastValues fast = detail::FastApproximations(x);
        for (const auto& [f, v] : {std::pair{MpfrFunction{mpfr_sin}, fast.sin},
                                   std::pair{MpfrFunction{mpfr_cos}, fast.cos},
                                   std::pair{MpfrFunction{mpfr_atan}, fast.atan}}) {
            if (!v.present) {
                continue;
            }
            SetExtended(exact.get(), x);
            f(exact.get(), exact.get(), MPFR_RNDN);
            const auto set128 = [](mpfr_ptr out, std::uint64_t high, std::uint64_t low, int shift) {
                Mpfr part(128);
                mpfr_set_uj_2exp(out, high, 64 + shift, MPFR_RNDN);
                mpfr_set_uj_2exp(part.get(), low, shift, MPFR_RNDN);
                mpfr_add(out, out, part.get(), MPFR_RNDN);
            };
            set128(approximation.get(), v.significandHigh, v.significandLow, v.exponent - 127);
            if (v.negative) {
                mpfr_neg(approximation.get(), approximation.get(), MPFR_RNDN);
            }
            set128(bound.get(), v.boundHigh, v.boundLow, v.exponent - 127);
            mpfr_sub(difference.get(), approximation.get(), exact.get(), MPFR_RNDN);
            mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
            if (mpfr_zero_p(bound.get())) {
                continue;
            }
            mpfr_div(difference.get(), difference.get(), bound.get(), MPFR_RNDN);
            const double ratio = mpfr_get_d(difference.get(), MPFR_RNDU);
            worstRatio = std::max(worstRatio, ratio);
            // Half the bound at most: these samples cannot hold the very worst argument.
            if (ratio >= 0.5 && ++beyond <= 10) {
                ADD_FAILURE() << "beyond half the bound at " << Show(x) << ": " << ratio;
            }
        }
    }
    std::printf("fast path: largest error %.3g of its bound\n", worstRatio);
    EXPECT_EQ(beyond, 0);
}

// The slow path alone, on arguments where the fast one would have sufficed: it must round
// to the same values.
TEST(Transcendental, SlowPathRoundsCorrectlyByItself) {
    std::mt19937_64 random(11);
    std::vector<Extended80> arguments = RandomArguments(random, 1'500, -34, 66);
    const auto more = NextToMultiplesOfHalfPi(random, 300);
    arguments.insert(arguments.end(), more.begin(), more.end());
    const auto wide = RandomArguments(random, 300, 67, 16383);
    int wrong = 0;
    for (const Extended80 x : arguments) {
        const auto both = detail::SlowSinCos(x);
        const Extended80 atan = detail::SlowAtan(x);
        for (const auto& [name, actual, expected] :
             {std::tuple{"sin", both.Sin, Reference(mpfr_sin, x)},
              std::tuple{"cos", both.Cos, Reference(mpfr_cos, x)},
              std::tuple{"atan", atan, Reference(mpfr_atan, x)}}) {
            if (!SameBits(actual, expected) && ++wrong <= 10) {
                ADD_FAILURE() << "slow " << name << "(" << Show(x) << ") = " << Show(actual)
                              << ", not " << Show(expected);
            }
        }
    }
    for (const Extended80 x : wide) {  // sine and cosine only: the arctangent has a shortcut
        const auto both = detail::SlowSinCos(x);
        wrong += !SameBits(both.Sin, Reference(mpfr_sin, x));
        wrong += !SameBits(both.Cos, Reference(mpfr_cos, x));
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
