#include "Extended80.h"

#include <array>
#include <cmath>

// Sine, cosine and arctangent are worked out in IEEE binary128 (113-bit significand, done by
// the compiler's own software floating point where the hardware has none) and rounded once
// to 64 bits. The 49 spare bits leave a wrong rounding only for a result that lies within
// about 2^-105 of a tie, so the result is the correctly rounded value in nearly all cases.
namespace pivot_arithmetic {

namespace {

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 113
using Quad = long double;
#else
__extension__ typedef __float128 Quad;
#endif

constexpr int kQuadFractionBits = 112;

// Exact: binary128 has the extended type's exponent range and more significand.
Quad ToQuad(Extended80 x) {
    const Uint128 sign = x.Negative() ? Uint128{1} << 127 : 0;
    const Uint128 fraction = static_cast<Uint128>(x.Significand() & ~(1ULL << 63)) << 49;
    const Uint128 bits =
        sign | (static_cast<Uint128>(x.BiasedExponent()) << kQuadFractionBits) | fraction;
    return __builtin_bit_cast(Quad, bits);
}

Extended80 FromQuad(Quad q) {
    const auto bits = __builtin_bit_cast(Uint128, q);
    const bool negative = (bits >> 127) != 0;
    const int biased = static_cast<int>((bits >> kQuadFractionBits) & 0x7FFF);
    const Uint128 fraction = bits & ((Uint128{1} << kQuadFractionBits) - 1);
    if (biased == 0x7FFF) {
        return fraction == 0 ? Extended80::Infinity(negative) : Extended80::NaN();
    }
    if (biased == 0) {
        return Extended80::Round(negative, 1 - 16383, fraction << 15, false);
    }
    return Extended80::Round(negative, biased - 16383,
                             (fraction | (Uint128{1} << kQuadFractionBits)) << 15, false);
}

Quad Scaled(std::uint64_t value, int power) {
    Quad q = static_cast<Quad>(value);
    for (; power < 0; ++power) {
        q /= 2;
    }
    return q;
}

// pi/2 in three 64-bit pieces: k times a piece is exact for |k| < 2^49, so the reduction
// subtracts it without error while the pieces last.
constexpr std::uint64_t kHalfPiLimb1 = 0xC90FDAA22168C234ULL;
constexpr std::uint64_t kHalfPiLimb2 = 0xC4C6628B80DC1CD1ULL;
constexpr std::uint64_t kHalfPiLimb3 = 0x29024E088A67CC74ULL;

struct HalfPi {
    Quad piece1 = Scaled(kHalfPiLimb1, -63);
    Quad piece2 = Scaled(kHalfPiLimb2, -127);
    Quad piece3 = Scaled(kHalfPiLimb3, -191);
    // The first 113 bits exactly, and the rest.
    Quad high = piece1 + Scaled(kHalfPiLimb2 >> 15, -112);
    Quad low = Scaled(kHalfPiLimb2 & 0x7FFF, -127) + piece3;
};

const HalfPi& HalfPiPieces() {
    static const HalfPi halfPi;
    return halfPi;
}

// Taylor coefficients 1/n!, alternating, for the sine (odd n) and cosine (even n).
struct TaylorCoefficients {
    static constexpr int kTerms = 18;
    std::array<Quad, kTerms> sine{};
    std::array<Quad, kTerms> cosine{};
    TaylorCoefficients() {
        Quad factorial = 1;
        for (int n = 0; n < 2 * kTerms; ++n) {
            if (n > 0) {
                factorial *= n;
            }
            const Quad term = (n / 2 % 2 == 0 ? 1 : -1) / factorial;
            (n % 2 == 0 ? cosine : sine)[static_cast<std::size_t>(n / 2)] = term;
        }
    }
};

const TaylorCoefficients& Taylor() {
    static const TaylorCoefficients coefficients;
    return coefficients;
}

Quad Horner(const std::array<Quad, TaylorCoefficients::kTerms>& c, Quad z) {
    Quad sum = c.back();
    for (auto it = c.rbegin() + 1; it != c.rend(); ++it) {
        sum = sum * z + *it;
    }
    return sum;
}

// Exact below 2^40 or so; the reduction error grows with the argument beyond that.
constexpr Quad kLargestReduced = static_cast<Quad>(1ULL << 62);

struct Reduced {
    Quad remainder;    // in [-pi/4, pi/4], a little beyond where the quotient's rounding is off
    unsigned quarter;  // the quadrant, mod 4
};

Reduced Reduce(Quad x) {
    const HalfPi& h = HalfPiPieces();
    const Quad quotient = x / h.high;
    const auto k =
        static_cast<long long>(quotient < 0 ? quotient - Quad{0.5} : quotient + Quad{0.5});
    if (k == 0) {
        return {x, 0};
    }
    const Quad kq = static_cast<Quad>(k);
    const Quad r = ((x - kq * h.piece1) - kq * h.piece2) - kq * h.piece3;
    return {r, static_cast<unsigned>(static_cast<unsigned long long>(k) & 3)};
}

Quad SinOfReduced(Quad r) {
    return r * Horner(Taylor().sine, r * r);
}

Quad CosOfReduced(Quad r) {
    return Horner(Taylor().cosine, r * r);
}

Quad Abs(Quad q) {
    return q < 0 ? -q : q;
}

bool OutOfRange(Extended80 x) {
    return x.IsNaN() || x.IsInfinite() || !(Abs(ToQuad(x)) < kLargestReduced);
}

// Newton's square root from a double start: three steps pass 113 bits.
Quad Sqrt(Quad v) {
    Quad s = std::sqrt(static_cast<double>(v));
    for (int i = 0; i < 3; ++i) {
        s = (s + v / s) / 2;
    }
    return s;
}

}  // namespace

Extended80 Sin(Extended80 x) {
    if (OutOfRange(x)) {
        return Extended80::NaN();
    }
    const auto [r, quarter] = Reduce(ToQuad(x));
    const Quad s = quarter % 2 == 0 ? SinOfReduced(r) : CosOfReduced(r);
    return FromQuad(quarter >= 2 ? -s : s);
}

Extended80 Cos(Extended80 x) {
    if (OutOfRange(x)) {
        return Extended80::NaN();
    }
    const auto [r, quarter] = Reduce(ToQuad(x));
    const Quad c = quarter % 2 == 0 ? CosOfReduced(r) : SinOfReduced(r);
    return FromQuad(quarter == 1 || quarter == 2 ? -c : c);
}

Extended80 Atan(Extended80 x) {
    if (x.IsNaN() || x.IsZero()) {
        return x;
    }
    const HalfPi& h = HalfPiPieces();
    if (x.IsInfinite()) {
        const Extended80 halfPi = FromQuad(h.high + h.low);
        return x.Negative() ? -halfPi : halfPi;
    }
    const Quad a = Abs(ToQuad(x));
    const bool inverted = a > 1;
    Quad t = inverted ? 1 / a : a;
    // atan t = 2 atan(t / (1 + sqrt(1 + t^2))): three halvings bring t below tan(pi/32),
    // where the 18 terms of the series are past 2^-113.
    for (int i = 0; i < 3; ++i) {
        t = t / (1 + Sqrt(1 + t * t));
    }
    static const auto kSeries = [] {
        std::array<Quad, TaylorCoefficients::kTerms> c{};
        for (std::size_t n = 0; n < c.size(); ++n) {
            c[n] = (n % 2 == 0 ? 1 : -1) / static_cast<Quad>(2 * n + 1);
        }
        return c;
    }();
    Quad angle = 8 * (t * Horner(kSeries, t * t));
    if (inverted) {
        angle = (h.high - angle) + h.low;
    }
    const Extended80 result = FromQuad(angle);
    return x.Negative() ? -result : result;
}

}  // namespace pivot_arithmetic
