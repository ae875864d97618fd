// Sine, cosine and arctangent of the emulated extended type against the correctly rounded
// value (binary128 from libquadmath, rounded once to 64 bits), and the x87 build's glibc
// sinl/cosl/atanl against the same reference, whose own results are not always correctly
// rounded. Needs an x86 build with libquadmath.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "Extended80.h"
#include "NativeExtended.h"

namespace {

using pivot_arithmetic::Extended80;

// Distance in units in the last place, for finite results of one sign.
std::uint64_t Ulps(Extended80 a, Extended80 b) {
    if (a.Negative() != b.Negative()) {
        return a.IsZero() && b.IsZero() ? 0 : UINT64_MAX;
    }
    const auto key = [](Extended80 x) {
        // Consecutive values of one sign have consecutive keys (the integer bit is the
        // exponent's lowest, as for subnormals).
        return (static_cast<pivot_arithmetic::Uint128>(x.BiasedExponent()) << 63) +
               (x.Significand() & ~(1ULL << 63));
    };
    const auto ka = key(a), kb = key(b);
    const auto d = ka > kb ? ka - kb : kb - ka;
    return d > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(d);
}

struct Function {
    const char* name;
    Extended80 (*emulated)(Extended80);
    long double (*glibc)(long double);
    __float128 (*reference)(__float128);
};

const Function kFunctions[] = {
    {"sin", pivot_arithmetic::Sin, sinl, sinq},
    {"cos", pivot_arithmetic::Cos, cosl, cosq},
    {"atan", pivot_arithmetic::Atan, atanl, atanq},
};

struct Tally {
    int arguments = 0;
    int emulatedWrong = 0;  // differs from the correctly rounded value
    std::uint64_t emulatedWorst = 0;
    int glibcWrong = 0;
    std::uint64_t glibcWorst = 0;
    int disagree = 0;  // the emulated value differs from glibc's
};

Tally Measure(const Function& f, const std::vector<long double>& arguments) {
    Tally t;
    for (long double x : arguments) {
        const Extended80 correct = FromNative(static_cast<long double>(f.reference(x)));
        const Extended80 emulated = f.emulated(FromNative(x));
        const Extended80 glibc = FromNative(f.glibc(x));
        const std::uint64_t e = Ulps(correct, emulated), g = Ulps(correct, glibc);
        ++t.arguments;
        t.emulatedWrong += e != 0;
        t.emulatedWorst = std::max(t.emulatedWorst, e);
        t.glibcWrong += g != 0;
        t.glibcWorst = std::max(t.glibcWorst, g);
        t.disagree += Ulps(emulated, glibc) != 0;
    }
    std::printf(
        "%-5s %8d arguments: emulated %d not correctly rounded (at most %llu ulp), "
        "glibc %d (at most %llu ulp), the two differ in %d\n",
        f.name, t.arguments, t.emulatedWrong, static_cast<unsigned long long>(t.emulatedWorst),
        t.glibcWrong, static_cast<unsigned long long>(t.glibcWorst), t.disagree);
    return t;
}

// Wrong roundings allowed: a result within about 2^-105 of a tie may round the wrong way;
// none was seen in these samples.
constexpr int kAllowedWrong = 2;

std::vector<long double> RandomArguments(std::mt19937_64& random, long double scale) {
    std::uniform_real_distribution<long double> u(-1, 1);
    std::vector<long double> v(100'000);
    for (auto& x : v) {
        x = u(random) * scale;
        if (&x - v.data() < 1000) {  // tiny ones too
            x = std::ldexp(x, -static_cast<int>(random() % 80));
        }
    }
    return v;
}

TEST(Extended80TrigTest, RandomArgumentsAreCorrectlyRounded) {
    std::mt19937_64 random(3);
    for (const Function& f : kFunctions) {
        SCOPED_TRACE(f.name);
        const long double scale = f.glibc == atanl ? 1e6L : 7.0L;
        std::vector<long double> arguments = RandomArguments(random, scale);
        if (f.glibc == atanl) {  // and across [-4, 4], where most quotients fall
            const auto near = RandomArguments(random, 4.0L);
            arguments.insert(arguments.end(), near.begin(), near.end());
        }
        const Tally t = Measure(f, arguments);
        EXPECT_LE(t.emulatedWrong, kAllowedWrong);
        EXPECT_LE(t.emulatedWorst, 1u);
    }
}

// The model's own arguments: every angle that the end tower's steps of 0.05 reach, in both
// directions, converted to radians as the model converts them; and the slopes of the spans
// between towers 3 and 2 apart that such angles give.
TEST(Extended80TrigTest, TheModelsAnglesAreCorrectlyRounded) {
    std::vector<long double> radians;
    std::vector<long double> slopes;
    const auto add = [&](double degrees) { radians.push_back((3.14L * degrees) / 180); };
    for (double a = 0; a <= 360; a = static_cast<double>(a + 0.05L)) {
        add(a);
    }
    for (double a = 360; a >= 0; a = static_cast<double>(a - 0.05L)) {
        add(a);
    }
    for (std::size_t i = 0; i + 100 < radians.size(); ++i) {
        const double ex = static_cast<double>(cosl(radians[i]) * 3);
        const double ey = static_cast<double>(sinl(radians[i]) * 3);
        const double mx = static_cast<double>(cosl(radians[i + 100]) * 2);
        const double my = static_cast<double>(sinl(radians[i + 100]) * 2);
        const long double dx = static_cast<long double>(ex) - mx;
        if (dx != 0) {
            slopes.push_back((static_cast<long double>(ey) - my) / dx);
        }
    }
    for (const Function& f : kFunctions) {
        SCOPED_TRACE(f.name);
        const Tally t = Measure(f, f.glibc == atanl ? slopes : radians);
        EXPECT_LE(t.emulatedWrong, kAllowedWrong);
        EXPECT_LE(t.emulatedWorst, 1u);
    }
}

TEST(Extended80TrigTest, SpecialArguments) {
    using pivot_arithmetic::Atan;
    using pivot_arithmetic::Cos;
    using pivot_arithmetic::Sin;
    const Extended80 inf = Extended80::Infinity();
    EXPECT_TRUE(Sin(inf).IsNaN());
    EXPECT_TRUE(Cos(-inf).IsNaN());
    EXPECT_TRUE(Sin(Extended80::NaN()).IsNaN());
    EXPECT_TRUE(Atan(Extended80::NaN()).IsNaN());
    EXPECT_EQ(Atan(inf), FromNative(atanl(INFINITY)));
    EXPECT_EQ(Atan(-inf), FromNative(atanl(-INFINITY)));
    EXPECT_TRUE(Sin(-Extended80(0)).Negative());
    EXPECT_TRUE(Atan(-Extended80(0)).Negative());
    EXPECT_EQ(Cos(Extended80(0)), Extended80(1));
    EXPECT_EQ(Atan(FromNative(LDBL_MAX)), FromNative(atanl(LDBL_MAX)));
    EXPECT_EQ(Atan(FromNative(LDBL_TRUE_MIN)), FromNative(LDBL_TRUE_MIN));
}

}  // namespace
