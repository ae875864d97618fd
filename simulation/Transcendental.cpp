#include "Transcendental.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>

#include "DoubleDouble.h"
#include "MathTables.h"

// Sine, cosine and arctangent, correctly rounded, with the same bits in every build.
//
// The fast path works in 128-bit fixed point after an exact reduction of the argument by
// the bits of 2/pi (Payne and Hanek), with tables at the multiples of 1/64 and short series:
// its error is below 2^-120 or so. Its result is trusted only when every value within its
// error bound rounds the same way; otherwise (about once in 2^50 calls) the slow path
// recomputes in 448-bit fixed point, whose error is far below the distance of any such
// function value from a rounding boundary. So the result is the exact value rounded once,
// whatever arithmetic got there: the same on every CPU and with every C library.
namespace pivot_arithmetic {

namespace {

using double_double::DoubleDouble;
using double_double::FastTwoSum;
using math_tables::kAtanAtSteps;
using math_tables::kHalfPiBits;
using math_tables::kSinCosAtSteps;
using math_tables::kTableSteps;
using math_tables::kTwoOverPiBits;

std::atomic<std::uint64_t> slowPathCalls{0};

// ---- Arguments ----

// A finite nonzero value as significand x 2^(exponent - 63), integer bit set.
struct Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Parts PartsOf(Extended80 x) {
    return {x.Negative(), x.BiasedExponent() - 16383, x.Significand()};
}

// Below 2^-33, sin x and atan x round to x and cos x to 1, at 64 bits and so at 53: their
// distance from x (x^3/6, x^3/3) or 1 (x^2/2) is less than half the spacing there.
constexpr int kTinyExponent = -34;
// From 2^67 on, atan x rounds as pi/2 does: 1/x is below the 2^-65 between pi/2 and the
// nearest rounding boundary of the extended type.
constexpr int kHugeExponent = 67;

enum class Kind { Zero, Tiny, Normal, Infinite, NaN, Unnormal };

Kind KindOf(Extended80 x) {
    if (x.BiasedExponent() == 0x7FFF && (x.Significand() >> 63) == 0) {
        return Kind::Unnormal;  // a pseudo-infinity or pseudo-NaN: the x87 refuses it
    }
    if (x.IsNaN()) {
        return Kind::NaN;
    }
    if (x.IsInfinite()) {
        return Kind::Infinite;
    }
    if (x.IsZero()) {
        return Kind::Zero;
    }
    if (x.BiasedExponent() != 0 && (x.Significand() >> 63) == 0) {
        return Kind::Unnormal;  // the x87 refuses it
    }
    if (x.BiasedExponent() == 0 || x.BiasedExponent() - 16383 <= kTinyExponent) {
        return Kind::Tiny;
    }
    return Kind::Normal;
}

Extended80 Quiet(Extended80 x) {
    return Extended80::FromBits(x.SignExponent(), x.Significand() | (1ULL << 62));
}

// ---- Rounding ----

// The value (-1)^negative x significand x 2^(exponent - 127), rounded once to a double.
double RoundToDouble(bool negative, int exponent, Uint128 significand, bool sticky) {
    if (significand == 0) {
        return negative ? -0.0 : 0.0;
    }
    while ((significand >> 127) == 0) {
        significand <<= 1;
        --exponent;
    }
    // 53 bits for a normal result, fewer below 2^-1022.
    const int dropped = 75 + (exponent < -1022 ? -1022 - exponent : 0);
    if (dropped >= 128) {
        // Below 2^-1074: the smallest double above half of it, else zero (a tie goes to even).
        const bool aboveHalf = exponent == -1075 && (significand != Uint128{1} << 127 || sticky);
        const double magnitude = aboveHalf ? 0x1p-1074 : 0.0;
        return negative ? -magnitude : magnitude;
    }
    std::uint64_t kept = static_cast<std::uint64_t>(significand >> dropped);
    const Uint128 rest = significand & ((Uint128{1} << dropped) - 1);
    const Uint128 half = Uint128{1} << (dropped - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) {
        ++kept;
    }
    // kept x 2^(exponent - 127 + dropped), added as an exact power-of-two scaling.
    const double magnitude = std::ldexp(static_cast<double>(kept), exponent - 127 + dropped);
    return negative ? -magnitude : magnitude;
}

// The result, at 64 bits (Extended80) or 53 (double, carried in an Extended80 exactly).
enum class Precision { Extended, Double };

Extended80 RoundTo(Precision precision, bool negative, int exponent, Uint128 significand,
                   bool sticky) {
    if (precision == Precision::Extended) {
        return Extended80::Round(negative, exponent, significand, sticky);
    }
    return Extended80(RoundToDouble(negative, exponent, significand, sticky));
}

// ---- Argument reduction ----

// 64 bits of 2/pi from bit `first` on, bit i weighing 2^-i (so bits up to 0 are zero).
std::uint64_t TwoOverPiWord(int first) {
    const auto word = [](int index) -> std::uint64_t {
        return index >= 0 && index < static_cast<int>(kTwoOverPiBits.size())
                   ? kTwoOverPiBits[static_cast<std::size_t>(index)]
                   : 0;
    };
    const int position = first - 1;  // from the first bit after the binary point
    if (position < 0) {
        return -position >= 64 ? 0 : word(0) >> -position;
    }
    const int index = position / 64;
    const int offset = position % 64;
    return offset == 0 ? word(index) : (word(index) << offset) | (word(index + 1) >> (64 - offset));
}

// x (2/pi) mod 4 for x = significand x 2^(exponent - 63): its quarter, nearest integer mod 4,
// and what is left, as a signed fraction of a quarter turn (at most 1/2): `words` 64-bit
// words, the first holding 61 bits, with an absolute error below 2^(67 - 64 words).
template <int Words>
struct Reduction {
    unsigned quarter = 0;
    bool negative = false;
    std::array<std::uint64_t, Words> fraction{};  // 61 + 64 (Words - 1) bits below the point
};

template <int Words>
Reduction<Words> Reduce(const Parts& p) {
    // Bits of 2/pi before bit E - 2 (E = exponent - 63) add multiples of 4 to x (2/pi): the
    // window starts there. The tail beyond it adds less than one unit of the last word.
    const int first = p.exponent - 63 - 2;
    std::array<std::uint64_t, Words> window{};
    for (int k = 0; k < Words; ++k) {
        window[static_cast<std::size_t>(k)] = TwoOverPiWord(first + 64 * k);
    }
    std::array<std::uint64_t, Words + 1> product{};
    std::uint64_t carry = 0;
    for (int k = Words - 1; k >= 0; --k) {
        const Uint128 term =
            static_cast<Uint128>(p.significand) * window[static_cast<std::size_t>(k)] + carry;
        product[static_cast<std::size_t>(k) + 1] = static_cast<std::uint64_t>(term);
        carry = static_cast<std::uint64_t>(term >> 64);
    }
    // The product's second word holds the two integer bits (mod 4) and then the fraction.
    Reduction<Words> r;
    r.quarter = static_cast<unsigned>(product[1] >> 61) & 3;
    r.fraction[0] = product[1] & ((1ULL << 61) - 1);
    for (int k = 1; k < Words; ++k) {
        r.fraction[static_cast<std::size_t>(k)] = product[static_cast<std::size_t>(k) + 1];
    }
    if ((r.fraction[0] >> 60) != 0) {
        // At least a half: the next quarter, less what is missing to it.
        r.quarter = (r.quarter + 1) & 3;
        r.negative = true;
        std::uint64_t borrow = 1;  // two's complement: invert and add one
        for (int k = Words - 1; k >= 0; --k) {
            auto& w = r.fraction[static_cast<std::size_t>(k)];
            w = ~w + borrow;
            borrow = borrow != 0 && w == 0 ? 1 : 0;
        }
        r.fraction[0] &= (1ULL << 61) - 1;
    }
    if (p.negative) {
        // sin(-x) and cos(-x) from the mirror image.
        r.quarter = (4 - r.quarter) & 3;
        r.negative = !r.negative;
    }
    return r;
}

// ---- The fast path: 128-bit fixed point ----

// A number in [0, 2) with 127 bits after the binary point.
using Q = Uint128;
constexpr Q kQOne = Q{1} << 127;

constexpr Q MakeQ(std::uint64_t high, std::uint64_t low) {
    return (Q{high} << 64) | low;
}

std::uint64_t High(Q q) {
    return static_cast<std::uint64_t>(q >> 64);
}
std::uint64_t Low(Q q) {
    return static_cast<std::uint64_t>(q);
}

// a b, for a product below 2; truncated, and the two lowest partial products' carries
// dropped: less than 4 units of 2^-127 too small.
Q Mul(Q a, Q b) {
    return ((Q{High(a)} * High(b)) << 1) + ((Q{High(a)} * Low(b)) >> 63) +
           ((Q{Low(a)} * High(b)) >> 63);
}

// (a b) / 2^128, the same way: less than 3 units too small.
Q MulHigh(Q a, Q b) {
    return Q{High(a)} * High(b) + ((Q{High(a)} * Low(b)) >> 64) + ((Q{Low(a)} * High(b)) >> 64);
}

int LeadingZeros(Q q) {
    return High(q) != 0 ? __builtin_clzll(High(q)) : 64 + __builtin_clzll(Low(q));
}

// A positive number as significand x 2^(exponent - 127), the significand's top bit set.
struct Normal {
    Q significand;
    int exponent;
};

Normal Normalize(Q significand, int exponent) {
    const int shift = LeadingZeros(significand);
    return {significand << shift, exponent - shift};
}

// A fixed-point value as a Normal (the value must not be 0).
Normal NormalOf(Q q) {
    return Normalize(q, 0);
}

// The value of a Normal below 2 in fixed point, truncated.
Q FixedOf(const Normal& n) {
    const int shift = -n.exponent;
    return shift >= 128 ? 0 : shift <= 0 ? n.significand << -shift : n.significand >> shift;
}

// Alternating series c[0] - z (c[1] - z (c[2] - ...)), coefficients last first: every
// partial value stays positive for the small z it is used with.
template <std::size_t N>
Q Alternating(const std::array<Q, N>& c, Q z) {
    Q t = c[0];
    for (std::size_t i = 1; i < N; ++i) {
        t = c[i] - Mul(z, t);
    }
    return t;
}

constexpr std::uint64_t Factorial(int n) {
    return n <= 1 ? 1 : static_cast<std::uint64_t>(n) * Factorial(n - 1);
}

constexpr Q Over(std::uint64_t n) {
    return kQOne / n;
}

// 1/n!, 1/(n-2)!, ... down to 1/1! or 1/0!: a series' coefficients, last first.
template <std::size_t N>
constexpr std::array<Q, N> ReciprocalFactorials(int n) {
    std::array<Q, N> c{};
    for (std::size_t i = 0; i < N; ++i) {
        c[i] = Over(Factorial(n - 2 * static_cast<int>(i)));
    }
    return c;
}

// For |b| <= 1/128 (z = b^2 <= 2^-14) the first terms left out are below 2^-130 of the
// series' value.
// sin b = b (1 - z/3! + z^2/5! - ... + z^6/13!).
constexpr auto kSinSeries = ReciprocalFactorials<7>(13);
// cos b = 1 - z/2! + z^2/4! - ... + z^6/12!.
constexpr auto kCosSeries = ReciprocalFactorials<7>(12);
// atan v = v (1 - z/3 + z^2/5 - ... + z^8/17): left out, less than 2^-128 of it.
constexpr std::array<Q, 9> kAtanSeries = {Over(17), Over(15), Over(13), Over(11), Over(9),
                                          Over(7),  Over(5),  Over(3),  kQOne};

constexpr Q kHalfPiQ = MakeQ(kHalfPiBits[0], kHalfPiBits[1]);
constexpr Q kTableStep = Q{1} << 121;  // 1/64

// The fast path's error, in units of 2^-127 of a fixed-point result (about 25 at most by the
// operations' bounds, under 11 measured) and relative for a Normal one (under 2^-122).
constexpr Q kFixedErrorUnits = 64;
constexpr int kNormalErrorBits = 116;

// A result with its sign and error bound in units of its significand's last bit.
struct Approximation {
    bool negative = false;
    Normal value{};
    Q bound = 0;
};

Approximation FromFixed(bool negative, Q q) {
    if (q == 0) {
        return {negative, {kQOne, 0}, ~Q{0}};  // undecided: for the slow path
    }
    const Normal n = NormalOf(q);
    // A value so small that the bound overtakes it is left to the slow path too.
    return {negative, n, -n.exponent > 100 ? ~Q{0} : kFixedErrorUnits << -n.exponent};
}

Approximation FromNormal(bool negative, const Normal& n) {
    return {negative, n, (n.significand >> kNormalErrorBits) + 4};
}

// The rounded value when every value within the bound rounds to it.
std::optional<Extended80> RoundIfDecided(const Approximation& a, Precision precision) {
    const Q m = a.value.significand;
    if (m < a.bound) {
        return std::nullopt;
    }
    // Next to a power of two (a cosine next to 1) the upper end needs a bit more: one bit
    // less of everything, the bound rounded up, holds the same interval.
    const bool carry = ~m < a.bound;
    const Q middle = carry ? m >> 1 : m;
    const Q bound = carry ? (a.bound >> 1) + 1 : a.bound;
    const int exponent = a.value.exponent + (carry ? 1 : 0);
    const Extended80 low = RoundTo(precision, a.negative, exponent, middle - bound, false);
    const Extended80 high = RoundTo(precision, a.negative, exponent, middle + bound, false);
    if (low.SignExponent() != high.SignExponent() || low.Significand() != high.Significand()) {
        return std::nullopt;
    }
    return low;
}

// |x| as a Normal.
Normal Magnitude(const Parts& p) {
    return {Q{p.significand} << 64, p.exponent};
}

// The fraction of a fast reduction as a Normal, or nothing when its leading zeros leave
// fewer than 120 good bits (its error is below 2^-253).
std::optional<Normal> FractionValue(const Reduction<5>& r) {
    // The 61 + 256 bits realigned on whole words: bit 63 of aligned[0] weighs 2^-1.
    std::array<std::uint64_t, 5> aligned{};
    for (std::size_t k = 0; k < 5; ++k) {
        aligned[k] = (r.fraction[k] << 3) | (k + 1 < 5 ? r.fraction[k + 1] >> 61 : 0);
    }
    for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (aligned[i] == 0) {
            continue;
        }
        const int lead = __builtin_clzll(aligned[i]);
        Q m = MakeQ(aligned[i], aligned[i + 1]) << lead;
        if (lead != 0) {
            m |= aligned[i + 2] >> (64 - lead);
        }
        return Normal{m, -64 * k - 1 - lead};
    }
    return std::nullopt;
}

struct SinCosValues {
    Approximation sin;
    Approximation cos;
};

// x^2 in fixed point for x below 1/128.
Q SquareOfSmall(const Normal& x) {
    const int shift = -(2 * x.exponent + 1);
    const Q square = MulHigh(x.significand, x.significand);
    return shift >= 128 ? 0 : square >> shift;
}

// x (c[0] - z (c[1] - ...)) for z = x^2: relative to x, however small.
template <std::size_t N>
Normal TimesSeries(const Normal& x, const std::array<Q, N>& c, Q z) {
    return Normalize(MulHigh(x.significand, Alternating(c, z)), x.exponent + 1);
}

// sin r and cos r for 0 < r <= pi/4 (and a little beyond, from the reduction's rounding).
// Below 1/128 the series alone, relative to r; above, the table's nearest point a = j/64
// and the series of b = r - a, |b| <= 1/128.
SinCosValues SinCosOfReduced(const Normal& r) {
    if (r.exponent < -7) {
        const Q z = SquareOfSmall(r);
        return {FromNormal(false, TimesSeries(r, kSinSeries, z)),
                FromFixed(false, Alternating(kCosSeries, z))};
    }
    const Q fixed = FixedOf(r);
    const auto j = static_cast<std::size_t>((fixed + kTableStep / 2) >> 121);
    const Q a = Q{j} << 121;
    const bool below = fixed < a;
    const Q b = below ? a - fixed : fixed - a;
    const Q z = Mul(b, b);
    const Q sinB = Mul(b, Alternating(kSinSeries, z));
    const Q cosB = Alternating(kCosSeries, z);
    const auto& t = kSinCosAtSteps[j];
    const Q sinA = MakeQ(t[0], t[1]);
    const Q cosA = MakeQ(t[2], t[3]);
    // sin(a + b) = sin a cos b + cos a sin b, cos(a + b) = cos a cos b - sin a sin b.
    const Q sine = below ? Mul(sinA, cosB) - Mul(cosA, sinB) : Mul(sinA, cosB) + Mul(cosA, sinB);
    const Q cosine = below ? Mul(cosA, cosB) + Mul(sinA, sinB) : Mul(cosA, cosB) - Mul(sinA, sinB);
    return {FromFixed(false, sine), FromFixed(false, cosine)};
}

// sin x and cos x from those of r = x - q pi/2 (its sign given apart) and the quarter q.
SinCosValues Turn(SinCosValues s, bool rNegative, unsigned quarter) {
    s.sin.negative = rNegative;
    switch (quarter) {
        case 1:
            std::swap(s.sin, s.cos);
            s.cos.negative = !rNegative;  // cos x = -sin r
            s.sin.negative = false;
            break;
        case 2:
            s.sin.negative = !rNegative;
            s.cos.negative = true;
            break;
        case 3:
            std::swap(s.sin, s.cos);
            s.sin.negative = true;  // sin x = -cos r
            s.cos.negative = rNegative;
            break;
        default:
            break;
    }
    return s;
}

std::optional<SinCosValues> FastSinCos(const Parts& p) {
    // Below 3/4 (< pi/4) the argument is its own reduction.
    if (p.exponent < -1 || (p.exponent == -1 && p.significand < (3ULL << 62))) {
        return Turn(SinCosOfReduced(Magnitude(p)), p.negative, 0);
    }
    const Reduction<5> r = Reduce<5>(p);
    const auto fraction = FractionValue(r);
    if (!fraction) {
        return std::nullopt;
    }
    // r = fraction x pi/2, which is the product's high half times 2^(exponent - 126).
    const Normal angle =
        Normalize(MulHigh(fraction->significand, kHalfPiQ), fraction->exponent + 1);
    return Turn(SinCosOfReduced(angle), r.negative, r.quarter);
}

// 1/t for t = |x| > 1: the double reciprocal of the significand s = significand / 2^63,
// then two of Newton's steps y <- y + y (1 - s y), each squaring the relative error.
Normal Reciprocal(const Parts& p) {
    const Q s = Q{p.significand} << 64;
    // The estimate is in (1/2, 1]: its 53 bits are a whole number times 2^-63.
    Q y = Q{static_cast<std::uint64_t>(0x1p63 / static_cast<double>(p.significand) * 0x1p63)} << 64;
    for (int step = 0; step < 2; ++step) {
        const Q sy = Mul(s, y);
        y = sy <= kQOne ? y + Mul(y, kQOne - sy) : y - Mul(y, sy - kQOne);
    }
    return Normalize(y, -p.exponent);
}

// atan |x| for 2^-34 <= |x| < 2^67: atan u for u = |x| or 1/|x| (at most 1), from the
// table's nearest point c = j/64 and the series of v = (u - c) / (1 + u c), |v| <= 1/128.
Approximation FastAtan(const Parts& p) {
    const bool inverted = p.exponent >= 0 && !(p.exponent == 0 && p.significand == 1ULL << 63);
    const Normal u = inverted ? Reciprocal(p) : Magnitude(p);
    Q angle = 0;
    if (u.exponent < -7) {
        const Normal small = TimesSeries(u, kAtanSeries, SquareOfSmall(u));
        if (!inverted) {
            return FromNormal(p.negative, small);
        }
        angle = FixedOf(small);
    } else {
        const Q fixed = FixedOf(u);
        const auto j = static_cast<std::size_t>((fixed + kTableStep / 2) >> 121);
        const Q c = Q{j} << 121;
        const bool below = fixed < c;
        const Q numerator = below ? c - fixed : fixed - c;  // exact
        Q v = 0;
        if (numerator != 0) {
            // 1 + u c, in [1, 2) (u = 1 is c and has no numerator): u j / 64 exactly.
            const Q denominator = kQOne + (fixed >> 6) * j + (((fixed & 63) * j) >> 6);
            // v = numerator / denominator through the reciprocal: a double estimate in
            // (1/2, 1], then two of Newton's steps.
            Q y = Q{static_cast<std::uint64_t>(0x1p63 / static_cast<double>(High(denominator)) *
                                               0x1p63)}
                  << 64;
            for (int step = 0; step < 2; ++step) {
                const Q dy = Mul(denominator, y);
                y = dy <= kQOne ? y + Mul(y, kQOne - dy) : y - Mul(y, dy - kQOne);
            }
            v = Mul(numerator, y);
        }
        const Q atanV = Mul(v, Alternating(kAtanSeries, Mul(v, v)));
        const auto& t = kAtanAtSteps[j];
        const Q atanC = MakeQ(t[0], t[1]);
        angle = below ? atanC - atanV : atanC + atanV;
    }
    return FromFixed(p.negative, inverted ? kHalfPiQ - angle : angle);
}

// ---- The slow path: 448-bit fixed point ----

// A non-negative number: word 0 is the integer part, words 1 to 7 the fraction.
struct Fixed {
    static constexpr int kWords = 8;
    std::array<std::uint64_t, kWords> w{};

    bool IsZero() const {
        for (const auto x : w) {
            if (x != 0) {
                return false;
            }
        }
        return true;
    }
    friend bool operator<(const Fixed& a, const Fixed& b) { return a.w < b.w; }
};

Fixed operator+(const Fixed& a, const Fixed& b) {
    Fixed s;
    std::uint64_t carry = 0;
    for (int k = Fixed::kWords - 1; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        const Uint128 t = static_cast<Uint128>(a.w[i]) + b.w[i] + carry;
        s.w[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    return s;
}

// a - b for a >= b.
Fixed operator-(const Fixed& a, const Fixed& b) {
    Fixed d;
    std::uint64_t borrow = 0;
    for (int k = Fixed::kWords - 1; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        const std::uint64_t x = a.w[i] - b.w[i];
        const std::uint64_t y = x - borrow;
        borrow = (a.w[i] < b.w[i] || x < borrow) ? 1 : 0;
        d.w[i] = y;
    }
    return d;
}

// a b, truncated to the fraction's last bit (the integer part must fit its word).
Fixed operator*(const Fixed& a, const Fixed& b) {
    std::array<std::uint64_t, 2 * Fixed::kWords> product{};
    for (int i = Fixed::kWords - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = Fixed::kWords - 1; j >= 0; --j) {
            const auto k = static_cast<std::size_t>(i + j + 1);
            const Uint128 t = static_cast<Uint128>(a.w[static_cast<std::size_t>(i)]) *
                                  b.w[static_cast<std::size_t>(j)] +
                              product[k] + carry;
            product[k] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        product[static_cast<std::size_t>(i)] = carry;
    }
    // a b x 2^896 in 16 words: without the lowest 7, word 1 is the integer part.
    Fixed out;
    for (int k = 0; k < Fixed::kWords; ++k) {
        out.w[static_cast<std::size_t>(k)] = product[static_cast<std::size_t>(k + 1)];
    }
    return out;
}

// a / d, truncated.
Fixed Divide(const Fixed& a, std::uint64_t d) {
    Fixed q;
    Uint128 remainder = 0;
    for (int k = 0; k < Fixed::kWords; ++k) {
        const Uint128 t = (remainder << 64) | a.w[static_cast<std::size_t>(k)];
        q.w[static_cast<std::size_t>(k)] = static_cast<std::uint64_t>(t / d);
        remainder = t % d;
    }
    return q;
}

// The value of a double (at most 2^64 in magnitude), truncated to the last bit.
Fixed FixedOf(double x) {
    Fixed f;
    int exponent = 0;
    const auto bits = static_cast<std::uint64_t>(std::ldexp(std::frexp(x, &exponent), 53));
    // bits x 2^(exponent - 53); bit b of the fraction words' number weighs 2^(b - 448).
    for (int b = 0; b < 53; ++b) {
        if (((bits >> b) & 1) == 0) {
            continue;
        }
        const int position = b + exponent - 53 + 448;  // from the bottom of word 7
        if (position < 0 || position >= 64 * Fixed::kWords) {
            continue;
        }
        f.w[static_cast<std::size_t>(Fixed::kWords - 1 - position / 64)] |= 1ULL << (position % 64);
    }
    return f;
}

// The value of a Normal below 2, truncated to the last bit.
Fixed WideOf(const Normal& n) {
    Fixed f;
    for (int b = 0; b < 128; ++b) {
        if (((n.significand >> b) & 1) == 0) {
            continue;
        }
        const int position = b + n.exponent - 127 + 448;  // from the bottom of word 7
        if (position >= 0 && position < 64 * Fixed::kWords) {
            f.w[static_cast<std::size_t>(Fixed::kWords - 1 - position / 64)] |= 1ULL
                                                                                << (position % 64);
        }
    }
    return f;
}

// A signed fixed-point number, for the Newton step.
struct SignedFixed {
    bool negative = false;
    Fixed magnitude;
};

SignedFixed Difference(const Fixed& a, const Fixed& b) {
    return b < a ? SignedFixed{false, a - b} : SignedFixed{true, b - a};
}

SignedFixed Sum(const SignedFixed& a, const SignedFixed& b) {
    if (a.negative == b.negative) {
        return {a.negative, a.magnitude + b.magnitude};
    }
    const SignedFixed d = Difference(a.magnitude, b.magnitude);
    return {a.negative != d.negative, d.magnitude};
}

SignedFixed FixedOf(DoubleDouble x) {
    return Sum({x.hi < 0, FixedOf(std::fabs(x.hi))}, {x.lo < 0, FixedOf(std::fabs(x.lo))});
}

// The leading 106 bits and more, as a pair of doubles.
DoubleDouble DoubleDoubleOf(const SignedFixed& x) {
    int top = 0;
    while (top < Fixed::kWords && x.magnitude.w[static_cast<std::size_t>(top)] == 0) {
        ++top;
    }
    DoubleDouble sum{0, 0};
    for (int k = top; k < Fixed::kWords && k < top + 3; ++k) {
        // Word k's lowest bit weighs 2^(-64 k); each half converts exactly.
        const std::uint64_t word = x.magnitude.w[static_cast<std::size_t>(k)];
        sum = sum + DoubleDouble{std::ldexp(static_cast<double>(word >> 32), 32 - 64 * k), 0};
        sum = sum + DoubleDouble{std::ldexp(static_cast<double>(word & 0xFFFFFFFFULL), -64 * k), 0};
    }
    return x.negative ? -sum : sum;
}

// f >> bits, truncated.
Fixed ShiftRight(const Fixed& f, int bits) {
    Fixed out;
    const int words = bits / 64;
    const int rest = bits % 64;
    for (int k = Fixed::kWords - 1; k >= words; --k) {
        const auto from = static_cast<std::size_t>(k - words);
        std::uint64_t v = f.w[from] >> rest;
        if (rest != 0 && from > 0) {
            v |= f.w[from - 1] << (64 - rest);
        }
        out.w[static_cast<std::size_t>(k)] = v;
    }
    return out;
}

// (f x significand) >> bits for bits >= 64, which brings the 9-word product back to 8.
Fixed TimesSignificand(const Fixed& f, std::uint64_t significand, int bits) {
    std::array<std::uint64_t, Fixed::kWords + 1> wide{};
    std::uint64_t carry = 0;
    for (int k = Fixed::kWords - 1; k >= 0; --k) {
        const Uint128 term =
            static_cast<Uint128>(f.w[static_cast<std::size_t>(k)]) * significand + carry;
        wide[static_cast<std::size_t>(k) + 1] = static_cast<std::uint64_t>(term);
        carry = static_cast<std::uint64_t>(term >> 64);
    }
    wide[0] = carry;
    Fixed high;  // the top 8 words: the product >> 64
    for (int k = 0; k < Fixed::kWords; ++k) {
        high.w[static_cast<std::size_t>(k)] = wide[static_cast<std::size_t>(k)];
    }
    return ShiftRight(high, bits - 64);
}

Fixed HalfPiFixed() {
    Fixed f;
    f.w[0] = 1;
    for (int k = 1; k < Fixed::kWords; ++k) {
        const auto i = static_cast<std::size_t>(k);
        f.w[i] = (kHalfPiBits[i - 1] << 1) | (kHalfPiBits[i] >> 63);
    }
    return f;
}

// sin r and cos r for 0 <= r <= pi/4 (and a little beyond), by their series.
std::array<Fixed, 2> SlowSinCosOfReduced(const Fixed& r) {
    const Fixed r2 = r * r;
    std::array<Fixed, 2> out;
    for (int cosine = 0; cosine < 2; ++cosine) {
        Fixed term;
        if (cosine != 0) {
            term.w[0] = 1;
        } else {
            term = r;
        }
        Fixed positive = term;
        Fixed negative;
        // |r| < 1: the terms fall below the last bit within 100 steps.
        for (std::uint64_t n = cosine != 0 ? 1 : 2, sign = 1; !term.IsZero() && n < 200;
             n += 2, ++sign) {
            term = Divide(term * r2, n * (n + 1));
            (sign % 2 == 1 ? negative : positive) = (sign % 2 == 1 ? negative : positive) + term;
        }
        out[static_cast<std::size_t>(cosine)] = positive - negative;
    }
    return out;
}

// A slow result rounded once. Its error, a few units of 2^-448 and the reduction's 2^-445,
// is far below the distance of any of these functions' values at 64-bit arguments from a
// rounding boundary (the hardest cases come within about 2^-130 of one).
Extended80 RoundSlow(bool negative, const Fixed& f, Precision precision) {
    int k = 0;
    while (k < Fixed::kWords && f.w[static_cast<std::size_t>(k)] == 0) {
        ++k;
    }
    if (k == Fixed::kWords) {
        return RoundTo(precision, negative, 0, 0, false);
    }
    const auto word = [&](int i) {
        return i < Fixed::kWords ? f.w[static_cast<std::size_t>(i)] : 0;
    };
    const int lead = __builtin_clzll(word(k));
    Uint128 significand = ((static_cast<Uint128>(word(k)) << 64) | word(k + 1)) << lead;
    if (lead != 0) {
        significand |= word(k + 2) >> (64 - lead);
    }
    bool sticky = (lead != 0 ? word(k + 2) << lead : word(k + 2)) != 0;
    for (int i = k + 3; i < Fixed::kWords; ++i) {
        sticky = sticky || word(i) != 0;
    }
    // The leading bit weighs 2^(63 - lead - 64 k).
    return RoundTo(precision, negative, 63 - lead - 64 * k, significand, sticky);
}

std::array<Fixed, 2> SlowSinCosMagnitudes(const Parts& p, unsigned& quarter, bool& sinNegative) {
    const Reduction<8> r = Reduce<8>(p);
    // The fraction (61 + 448 bits) as a Fixed of 448 fraction bits: drop its last 61 bits.
    Fixed fraction;
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t w = r.fraction[static_cast<std::size_t>(k)];
        // bit b of word k (from its bottom) weighs 2^(b - 61 - 64 k); in the Fixed it goes
        // to 2^(b - 61 - 64k) = word (k + 1) at bit b + 3, carrying into word k.
        fraction.w[static_cast<std::size_t>(k)] |= w >> 61;
        if (k + 1 < Fixed::kWords) {
            fraction.w[static_cast<std::size_t>(k) + 1] |= w << 3;
        }
    }
    fraction.w[0] = 0;
    const Fixed angle = fraction * HalfPiFixed();
    quarter = r.quarter;
    sinNegative = r.negative;
    return SlowSinCosOfReduced(angle);
}

std::array<Extended80, 2> SlowSinCos(const Parts& p, Precision precision) {
    slowPathCalls.fetch_add(1, std::memory_order_relaxed);
    unsigned quarter = 0;
    bool rNegative = false;
    const auto [s, c] = SlowSinCosMagnitudes(p, quarter, rNegative);
    // sin r carries r's sign and cos r is positive; the quarter turns them as Turn does.
    const bool odd = quarter % 2 == 1;
    const Fixed& sinMagnitude = odd ? c : s;
    const Fixed& cosMagnitude = odd ? s : c;
    const bool sinNeg = quarter == 0   ? rNegative
                        : quarter == 1 ? false
                        : quarter == 2 ? !rNegative
                                       : true;
    const bool cosNeg = quarter == 0   ? false
                        : quarter == 1 ? !rNegative
                        : quarter == 2 ? true
                                       : rNegative;
    return {RoundSlow(sinNeg, sinMagnitude, precision), RoundSlow(cosNeg, cosMagnitude, precision)};
}

// atan t for t = |x|: the fast value refined by Newton's method on t cos y - sin y, whose
// sine and cosine the series give at 448 bits. One step squares the fast path's error.
Extended80 SlowAtan(const Parts& p, Precision precision) {
    slowPathCalls.fetch_add(1, std::memory_order_relaxed);
    SignedFixed y{false, WideOf(FastAtan(p).value)};
    const Fixed halfPi = HalfPiFixed();
    const Fixed quarterPi = Divide(halfPi, 2);
    for (int step = 0; step < 2; ++step) {
        // sin y and cos y with y in [0, pi/2]: from the complement beyond pi/4.
        // y stays within [0, pi/2]: a guess a rounding beyond it is taken as pi/2.
        const bool complement = quarterPi < y.magnitude;
        const Fixed r = !complement            ? y.magnitude
                        : y.magnitude < halfPi ? halfPi - y.magnitude
                                               : Fixed{};
        auto [s, c] = SlowSinCosOfReduced(r);
        if (complement) {
            std::swap(s, c);
        }
        // Both sides of the step divided by 2^k >= t, so that t sin y fits the integer word:
        // t / 2^k = significand x 2^(exponent - 63 - k).
        const int k = p.exponent >= 0 ? p.exponent + 1 : 0;
        const int bits = 63 - p.exponent + k;
        const SignedFixed f = Difference(TimesSignificand(c, p.significand, bits),
                                         ShiftRight(s, k));  // (t cos y - sin y) / 2^k
        const Fixed derivative =
            TimesSignificand(s, p.significand, bits) + ShiftRight(c, k);  // -f'(y) / 2^k
        // y <- y + f / (t sin y + cos y); the quotient needs only its leading bits.
        const DoubleDouble correction =
            DoubleDoubleOf(f) / DoubleDoubleOf(SignedFixed{false, derivative});
        y = Sum(y, FixedOf(correction));
    }
    return RoundSlow(p.negative, y.magnitude, precision);
}

// ---- The functions ----

// x itself as a result: rounded to double, or in its canonical form (a pseudo-denormal,
// which the x87 reads as a number, becomes the normal number it stands for).
Extended80 Itself(Extended80 x, Precision precision) {
    return precision == Precision::Double ? Extended80(static_cast<double>(x)) : Ldexp(x, 0);
}

Extended80 HalfPiRounded(Precision precision, bool negative) {
    Uint128 significand = 0;
    significand = (static_cast<Uint128>(kHalfPiBits[0]) << 64) | kHalfPiBits[1];
    return RoundTo(precision, negative, 0, significand, true);
}

std::array<Extended80, 2> SinCosRounded(Extended80 x, Precision precision) {
    switch (KindOf(x)) {
        case Kind::NaN:
            return {Quiet(x), Quiet(x)};
        case Kind::Infinite:
        case Kind::Unnormal:
            return {Extended80::NaN(), Extended80::NaN()};
        case Kind::Zero:
        case Kind::Tiny:
            return {Itself(x, precision), Extended80(1)};
        case Kind::Normal:
            break;
    }
    const Parts p = PartsOf(x);
    if (const auto fast = FastSinCos(p)) {
        const auto s = RoundIfDecided(fast->sin, precision);
        const auto c = RoundIfDecided(fast->cos, precision);
        if (s && c) {
            return {*s, *c};
        }
    }
    return SlowSinCos(p, precision);
}

Extended80 AtanRounded(Extended80 x, Precision precision) {
    switch (KindOf(x)) {
        case Kind::NaN:
            return Quiet(x);
        case Kind::Unnormal:
            return Extended80::NaN();
        case Kind::Infinite:
            return HalfPiRounded(precision, x.Negative());
        case Kind::Zero:
        case Kind::Tiny:
            return Itself(x, precision);
        case Kind::Normal:
            break;
    }
    const Parts p = PartsOf(x);
    if (p.exponent >= kHugeExponent) {
        return HalfPiRounded(precision, p.negative);
    }
    if (const auto rounded = RoundIfDecided(FastAtan(p), precision)) {
        return *rounded;
    }
    return SlowAtan(p, precision);
}

}  // namespace

Extended80 Sin(Extended80 x) {
    return SinCosRounded(x, Precision::Extended)[0];
}

Extended80 Cos(Extended80 x) {
    return SinCosRounded(x, Precision::Extended)[1];
}

ExtendedSinCos SinCos(Extended80 x) {
    const auto [s, c] = SinCosRounded(x, Precision::Extended);
    return {s, c};
}

Extended80 Atan(Extended80 x) {
    return AtanRounded(x, Precision::Extended);
}

namespace correctly_rounded {

double Sin(double x) {
    return static_cast<double>(SinCosRounded(Extended80(x), Precision::Double)[0]);
}

double Cos(double x) {
    return static_cast<double>(SinCosRounded(Extended80(x), Precision::Double)[1]);
}

DoubleSinCos SinCos(double x) {
    const auto [s, c] = SinCosRounded(Extended80(x), Precision::Double);
    return {static_cast<double>(s), static_cast<double>(c)};
}

}  // namespace correctly_rounded

namespace transcendental_detail {

std::uint64_t SlowPathCalls() {
    return slowPathCalls.load(std::memory_order_relaxed);
}

ExtendedSinCos SlowSinCos(Extended80 x) {
    const auto [s, c] = pivot_arithmetic::SlowSinCos(PartsOf(x), Precision::Extended);
    return {s, c};
}

Extended80 SlowAtan(Extended80 x) {
    return pivot_arithmetic::SlowAtan(PartsOf(x), Precision::Extended);
}

FastValues FastApproximations(Extended80 x) {
    const Parts p = PartsOf(x);
    const auto exported = [](const Approximation& a) {
        return FastValue{true,
                         a.negative,
                         a.value.exponent,
                         High(a.value.significand),
                         Low(a.value.significand),
                         High(a.bound),
                         Low(a.bound)};
    };
    FastValues v;
    if (const auto sinCos = FastSinCos(p)) {
        v.sin = exported(sinCos->sin);
        v.cos = exported(sinCos->cos);
    }
    if (p.exponent < kHugeExponent) {
        v.atan = exported(FastAtan(p));
    }
    return v;
}

}  // namespace transcendental_detail

}  // namespace pivot_arithmetic
