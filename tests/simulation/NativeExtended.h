#pragma once

// The x87 long double and the emulated type share one bit layout: a 64-bit significand, then
// the sign and the 15-bit exponent. Tests compare the two through it; x87 builds only.
#include <cstdint>
#include <cstring>

#include "Extended80.h"

inline pivot_arithmetic::Extended80 FromNative(long double x) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return pivot_arithmetic::Extended80::FromBits(signExponent, significand);
}

inline long double ToNative(pivot_arithmetic::Extended80 x) {
    long double native = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    std::memcpy(&native, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&native) + 8, &signExponent, 2);
    return native;
}
