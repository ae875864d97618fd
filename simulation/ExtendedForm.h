#pragma once

#include <cmath>
#include <numbers>

#include "Extended80.h"

// The x87 extended type as this build has it: long double where that is the x87 type,
// else (or with VELDRANA_EMULATED_EXTENDED, to test the emulation natively) Extended80,
// which gives the same bits. Sin, Cos, Atan and Ldexp name the functions of either, and
// VELDRANA_EXTENDED_LITERAL(0.3) the value a compiler reads from 0.3L. The sine, cosine and
// arctangent are Extended80's in every build, correctly rounded, so that no result depends
// on a C library or on how a CPU's x87 rounds its transcendental instructions.
namespace pivot_arithmetic {

#if !defined(VELDRANA_EMULATED_EXTENDED) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using Extended = long double;
inline constexpr bool kEmulatedExtended = false;
inline constexpr Extended kExtendedPiValue = std::numbers::pi_v<long double>;
#define VELDRANA_EXTENDED_LITERAL(x) x##L

inline Extended FromExtended80(Extended80 x) {
    return ToX87(x);
}
inline Extended80 ToExtended80(Extended x) {
    return FromX87(x);
}

inline long double Sin(long double x) {
    return FromExtended80(Sin(ToExtended80(x)));
}
inline long double Cos(long double x) {
    return FromExtended80(Cos(ToExtended80(x)));
}
inline long double Atan(long double x) {
    return FromExtended80(Atan(ToExtended80(x)));
}
// Both at once, for the price of one.
struct NativeSinCos {
    long double Sin;
    long double Cos;
};
inline NativeSinCos SinCos(long double x) {
    const ExtendedSinCos both = SinCos(ToExtended80(x));
    return {FromExtended80(both.Sin), FromExtended80(both.Cos)};
}
inline long double Ldexp(long double x, int n) {
    return std::ldexp(x, n);
}
inline long double Abs(long double x) {
    return std::fabs(x);
}
#else
using Extended = Extended80;
inline constexpr bool kEmulatedExtended = true;
inline constexpr Extended kExtendedPiValue = kExtendedPi;
#define VELDRANA_EXTENDED_LITERAL(x) ::pivot_arithmetic::ExtendedFromDecimal(#x)

inline constexpr Extended FromExtended80(Extended80 x) {
    return x;
}
inline constexpr Extended Abs(Extended x) {
    return x.Negative() ? -x : x;
}
inline constexpr Extended80 ToExtended80(Extended x) {
    return x;
}
#endif

}  // namespace pivot_arithmetic
