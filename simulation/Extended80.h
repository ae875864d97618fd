#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

// The x87 80-bit extended type done in integers, for targets whose long double is another
// type: sign, 15-bit exponent (bias 16383), 64-bit significand with its explicit integer bit,
// laid out as the x87 stores it. Every +, -, * and / is rounded once to nearest, ties to even,
// at 64 bits, with gradual underflow, as the x87 does at its default precision, so a formula
// gives the same bits as a long double build on x86.
namespace pivot_arithmetic {

__extension__ typedef unsigned __int128 Uint128;  // exact products and quotients of significands

class Extended80 {
  public:
    constexpr Extended80() = default;

    // Exact.
    constexpr Extended80(double value) { *this = FromDouble(value); }
    // Not through double, which would round it: see FromBits.
    Extended80(long double) = delete;
    template <std::integral T>
    constexpr Extended80(T value) {
        const bool negative = value < 0;
        // Two's complement magnitude, exact for the most negative value too.
        const std::uint64_t magnitude =
            negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
        *this = Round(negative && magnitude != 0, 63, static_cast<Uint128>(magnitude) << 64, false);
    }

    // Rounded once to nearest even; overflow gives infinity, tiny values subnormal doubles.
    constexpr explicit operator double() const;

    // The value (-1)^negative x significand x 2^(exponent - 127), rounded once to nearest
    // even (sticky: nonzero bits below the significand were dropped). Overflow gives infinity.
    static constexpr Extended80 Round(bool negative, int exponent, Uint128 significand,
                                      bool sticky);

    static constexpr Extended80 FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Extended80 x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    static constexpr Extended80 Infinity(bool negative = false) {
        return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | kMaxBiased),
                        kIntegerBit);
    }
    // The x87's default NaN (its "indefinite").
    static constexpr Extended80 NaN() { return FromBits(0xFFFF, 0xC000000000000000ULL); }

    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr int BiasedExponent() const { return signExponent_ & kMaxBiased; }
    constexpr bool IsNaN() const {
        return BiasedExponent() == kMaxBiased && (significand_ << 1) != 0;
    }
    constexpr bool IsInfinite() const {
        return BiasedExponent() == kMaxBiased && (significand_ << 1) == 0;
    }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }

    constexpr Extended80 operator-() const {
        return FromBits(static_cast<std::uint16_t>(signExponent_ ^ 0x8000), significand_);
    }
    constexpr Extended80 operator+() const { return *this; }

    friend constexpr Extended80 operator+(Extended80 a, Extended80 b) { return Sum(a, b, false); }
    friend constexpr Extended80 operator-(Extended80 a, Extended80 b) { return Sum(a, b, true); }
    friend constexpr Extended80 operator*(Extended80 a, Extended80 b);
    friend constexpr Extended80 operator/(Extended80 a, Extended80 b);
    constexpr Extended80& operator+=(Extended80 b) { return *this = *this + b; }
    constexpr Extended80& operator-=(Extended80 b) { return *this = *this - b; }
    constexpr Extended80& operator*=(Extended80 b) { return *this = *this * b; }
    constexpr Extended80& operator/=(Extended80 b) { return *this = *this / b; }

    friend constexpr bool operator==(Extended80 a, Extended80 b) {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(Extended80 a, Extended80 b) {
        return Compare(a, b);
    }

    // x * 2^n, rounded once (only when the result is subnormal or overflows).
    friend constexpr Extended80 Ldexp(Extended80 x, int n);

  private:
    static constexpr int kBias = 16383;
    static constexpr int kMaxBiased = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = 1ULL << 63;

    // A finite nonzero value as significand x 2^(exponent - 63), integer bit set.
    struct Unpacked {
        bool negative;
        int exponent;
        std::uint64_t significand;
    };
    constexpr Unpacked Unpack() const {
        int biased = BiasedExponent();
        std::uint64_t significand = significand_;
        if (biased == 0) {  // subnormal: normalise
            biased = 1;
            while ((significand & kIntegerBit) == 0) {
                significand <<= 1;
                --biased;
            }
        }
        return {Negative(), biased - kBias, significand};
    }
    static constexpr Extended80 Zero(bool negative) { return FromBits(negative ? 0x8000 : 0, 0); }
    static constexpr Extended80 FromDouble(double value);
    static constexpr Extended80 Sum(Extended80 a, Extended80 b, bool subtract);
    static constexpr std::partial_ordering Compare(Extended80 a, Extended80 b);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr Extended80 Extended80::Round(bool negative, int exponent, Uint128 significand,
                                       bool sticky) {
    if (significand == 0) {
        return Zero(negative);
    }
    while ((significand >> 127) == 0) {
        significand <<= 1;
        --exponent;
    }
    int biased = exponent + kBias;
    if (biased >= kMaxBiased) {
        return Infinity(negative);
    }
    if (biased <= 0) {
        // Gradual underflow: denormalise first, then round once.
        const int shift = 1 - biased;
        if (shift >= 128) {
            sticky = true;
            significand = 0;
        } else {
            sticky = sticky || (significand & ((Uint128{1} << shift) - 1)) != 0;
            significand >>= shift;
        }
        biased = 0;
    }
    std::uint64_t kept = static_cast<std::uint64_t>(significand >> 64);
    const std::uint64_t rest = static_cast<std::uint64_t>(significand);
    constexpr std::uint64_t kHalf = 1ULL << 63;
    if (rest > kHalf || (rest == kHalf && (sticky || (kept & 1) != 0))) {
        ++kept;
        if (kept == 0) {  // carry out of the significand
            kept = kIntegerBit;
            ++biased;
            if (biased >= kMaxBiased) {
                return Infinity(negative);
            }
        } else if (biased == 0 && (kept & kIntegerBit) != 0) {
            biased = 1;  // a subnormal rounded up to the smallest normal value
        }
    }
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), kept);
}

constexpr Extended80 Extended80::FromDouble(double value) {
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (biased == 0x7FF) {
        return fraction == 0
                   ? Infinity(negative)
                   : FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | kMaxBiased),
                              kIntegerBit | (1ULL << 62) | (fraction << 11));
    }
    if (biased == 0) {
        return Round(negative, -1022 - 52 + 63, static_cast<Uint128>(fraction) << 64, false);
    }
    return Round(negative, biased - 1023 - 52 + 63,
                 static_cast<Uint128>(fraction | (1ULL << 52)) << 64, false);
}

constexpr Extended80::operator double() const {
    const std::uint64_t sign = Negative() ? 1ULL << 63 : 0;
    if (IsNaN()) {
        return __builtin_bit_cast(double, sign | 0x7FF8000000000000ULL | (significand_ << 1 >> 12));
    }
    if (IsInfinite()) {
        return __builtin_bit_cast(double, sign | 0x7FF0000000000000ULL);
    }
    if (IsZero()) {
        return __builtin_bit_cast(double, sign);
    }
    const Unpacked u = Unpack();
    const int biased = u.exponent + 1023;
    if (biased >= 0x7FF) {
        return __builtin_bit_cast(double, sign | 0x7FF0000000000000ULL);
    }
    // Drop 11 bits for a normal double, more for a subnormal one; `base` is the exponent
    // field less one, so that a carry of the significand runs into it.
    const int shift = 64 + 11 + (biased >= 1 ? 0 : 1 - biased);
    const std::uint64_t base = biased >= 1 ? static_cast<std::uint64_t>(biased - 1) : 0;
    const Uint128 wide = static_cast<Uint128>(u.significand) << 64;
    if (shift > 128) {
        return __builtin_bit_cast(double, sign);
    }
    const std::uint64_t kept = shift == 128 ? 0 : static_cast<std::uint64_t>(wide >> shift);
    const Uint128 rest = shift == 128 ? wide : wide & ((Uint128{1} << shift) - 1);
    const Uint128 half = Uint128{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (kept & 1) != 0);
    const std::uint64_t magnitude = (base << 52) + kept + (up ? 1 : 0);
    if (magnitude >= 0x7FF0000000000000ULL) {
        return __builtin_bit_cast(double, sign | 0x7FF0000000000000ULL);
    }
    return __builtin_bit_cast(double, sign | magnitude);
}

constexpr Extended80 Extended80::Sum(Extended80 a, Extended80 b, bool subtract) {
    if (subtract) {
        b = -b;
    }
    if (a.IsNaN() || b.IsNaN()) {
        return a.IsNaN() ? a : b;
    }
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsInfinite() && b.IsInfinite() && a.Negative() != b.Negative()) {
            return NaN();
        }
        return a.IsInfinite() ? a : b;
    }
    if (a.IsZero() || b.IsZero()) {
        if (a.IsZero() && b.IsZero()) {
            return Zero(a.Negative() && b.Negative());
        }
        return a.IsZero() ? b : a;
    }
    Unpacked x = a.Unpack();
    Unpacked y = b.Unpack();
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        const Unpacked t = x;
        x = y;
        y = t;
    }
    // Two bits of headroom for the carry, 62 guard bits, and the bits shifted out of the
    // smaller operand jammed into the lowest one: enough for one correct rounding.
    const Uint128 larger = static_cast<Uint128>(x.significand) << 62;
    Uint128 smaller = static_cast<Uint128>(y.significand) << 62;
    const int distance = x.exponent - y.exponent;
    if (distance >= 127) {
        smaller = 1;
    } else if (distance > 0) {
        const bool lost = (smaller & ((Uint128{1} << distance) - 1)) != 0;
        smaller = (smaller >> distance) | (lost ? 1 : 0);
    }
    if (x.negative == y.negative) {
        return Round(x.negative, x.exponent + 2, larger + smaller, false);
    }
    const Uint128 difference = larger - smaller;
    if (difference == 0) {
        return Zero(false);  // x - x is +0 when rounding to nearest
    }
    return Round(x.negative, x.exponent + 2, difference, false);
}

constexpr Extended80 operator*(Extended80 a, Extended80 b) {
    const bool negative = a.Negative() != b.Negative();
    if (a.IsNaN() || b.IsNaN()) {
        return a.IsNaN() ? a : b;
    }
    if (a.IsInfinite() || b.IsInfinite()) {
        return a.IsZero() || b.IsZero() ? Extended80::NaN() : Extended80::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) {
        return Extended80::Zero(negative);
    }
    const auto x = a.Unpack();
    const auto y = b.Unpack();
    return Extended80::Round(negative, x.exponent + y.exponent + 1,
                             static_cast<Uint128>(x.significand) * y.significand, false);
}

constexpr Extended80 operator/(Extended80 a, Extended80 b) {
    const bool negative = a.Negative() != b.Negative();
    if (a.IsNaN() || b.IsNaN()) {
        return a.IsNaN() ? a : b;
    }
    if (a.IsInfinite()) {
        return b.IsInfinite() ? Extended80::NaN() : Extended80::Infinity(negative);
    }
    if (b.IsInfinite()) {
        return Extended80::Zero(negative);
    }
    if (b.IsZero()) {
        return a.IsZero() ? Extended80::NaN() : Extended80::Infinity(negative);
    }
    if (a.IsZero()) {
        return Extended80::Zero(negative);
    }
    const auto x = a.Unpack();
    const auto y = b.Unpack();
    // 64 or 65 quotient bits, then 64 more from the remainder; what is left decides ties.
    const Uint128 dividend = static_cast<Uint128>(x.significand) << 64;
    const Uint128 high = dividend / y.significand;
    const Uint128 remainder = dividend % y.significand;
    const Uint128 low = (remainder << 64) / y.significand;
    const bool rest = (remainder << 64) % y.significand != 0;
    return Extended80::Round(negative, x.exponent - y.exponent + 1, (high << 62) | (low >> 2),
                             rest || (low & 3) != 0);
}

constexpr std::partial_ordering Extended80::Compare(Extended80 a, Extended80 b) {
    if (a.IsNaN() || b.IsNaN()) {
        return std::partial_ordering::unordered;
    }
    if (a.IsZero() && b.IsZero()) {
        return std::partial_ordering::equivalent;
    }
    // Sign and magnitude: the magnitude orders as the exponent field, then the significand.
    const auto key = [](Extended80 x) {
        return (static_cast<Uint128>(x.BiasedExponent()) << 64) | x.significand_;
    };
    if (a.Negative() != b.Negative()) {
        return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const auto magnitude = key(a) <=> key(b);
    if (magnitude == 0) {
        return std::partial_ordering::equivalent;
    }
    const bool aLarger = magnitude > 0;
    return aLarger != a.Negative() ? std::partial_ordering::greater : std::partial_ordering::less;
}

constexpr Extended80 Ldexp(Extended80 x, int n) {
    if (x.IsNaN() || x.IsInfinite() || x.IsZero()) {
        return x;
    }
    const auto u = x.Unpack();
    // Beyond this every result overflows or underflows whole.
    const int clamped = n > 40000 ? 40000 : n < -40000 ? -40000 : n;
    return Extended80::Round(u.negative, u.exponent + clamped,
                             static_cast<Uint128>(u.significand) << 64, false);
}

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
// The x87 long double shares the type's bit layout: a 64-bit significand, then the sign and
// the 15-bit exponent.
inline Extended80 FromX87(long double x) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    __builtin_memcpy(&significand, &x, 8);
    __builtin_memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return Extended80::FromBits(signExponent, significand);
}
inline long double ToX87(Extended80 x) {
    long double native = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    __builtin_memcpy(&native, &significand, 8);
    __builtin_memcpy(reinterpret_cast<char*>(&native) + 8, &signExponent, 2);
    return native;
}
#endif

// Sine, cosine and arctangent, correctly rounded (Transcendental.cpp): NaN for an infinite
// sine or cosine argument, and every finite argument reduced exactly.
Extended80 Sin(Extended80 x);
Extended80 Cos(Extended80 x);
Extended80 Atan(Extended80 x);
struct ExtendedSinCos {
    Extended80 Sin;
    Extended80 Cos;
};
ExtendedSinCos SinCos(Extended80 x);

// The nearest value to a decimal written with at most 19 digits, as a compiler reads an
// extended literal: the digits over a power of ten, both exact, divided once.
constexpr Extended80 ExtendedFromDecimal(const char* text) {
    std::uint64_t digits = 0;
    std::uint64_t scale = 1;
    bool fraction = false;
    for (; *text != '\0'; ++text) {
        if (*text == '.') {
            fraction = true;
            continue;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
        scale *= fraction ? 10 : 1;
    }
    return Extended80(digits) / Extended80(scale);
}

// The nearest value to pi.
inline constexpr Extended80 kExtendedPi = Extended80::Round(
    false, 1, (static_cast<Uint128>(0xC90FDAA22168C234ULL) << 64) | 0xC4C6628B80DC1CD1ULL, true);

}  // namespace pivot_arithmetic
