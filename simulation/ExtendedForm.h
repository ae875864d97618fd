#pragma once

#include <cmath>
#include <numbers>

#include "Extended80.h"

// The x87 extended type as this build has it: long double where that is the x87 type,
// else (or with VELDRANA_EMULATED_EXTENDED, to test the emulation natively) Extended80,
// which gives the same bits. Sin, Cos, Atan and Ldexp name the functions of either, and
// VELDRANA_EXTENDED_LITERAL(0.3) the value a compiler reads from 0.3L.
namespace pivot_arithmetic {

#if !defined(VELDRANA_EMULATED_EXTENDED) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using Extended = long double;
inline constexpr bool kEmulatedExtended = false;
inline constexpr Extended kExtendedPiValue = std::numbers::pi_v<long double>;
#define VELDRANA_EXTENDED_LITERAL(x) x##L

inline long double Sin(long double x) {
    return std::sin(x);
}
inline long double Cos(long double x) {
    return std::cos(x);
}
inline long double Atan(long double x) {
    return std::atan(x);
}
inline long double Ldexp(long double x, int n) {
    return std::ldexp(x, n);
}
#else
using Extended = Extended80;
inline constexpr bool kEmulatedExtended = true;
inline constexpr Extended kExtendedPiValue = kExtendedPi;
#define VELDRANA_EXTENDED_LITERAL(x) ::pivot_arithmetic::ExtendedFromDecimal(#x)
#endif

}  // namespace pivot_arithmetic
