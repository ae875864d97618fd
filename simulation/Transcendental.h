#pragma once

#include <cstdint>

#include "Extended80.h"

// Sine, cosine and arctangent correctly rounded: the exact value rounded once to nearest,
// ties to even, so every build on every CPU gives the same bits (Transcendental.cpp). The
// extended ones are declared in Extended80.h with the type.
namespace pivot_arithmetic {

namespace correctly_rounded {

// For the double arithmetic outside the model: correctly rounded to double.
double Sin(double x);
double Cos(double x);
// Both at once, for the price of one.
struct DoubleSinCos {
    double Sin;
    double Cos;
};
DoubleSinCos SinCos(double x);

}  // namespace correctly_rounded

namespace transcendental_detail {

// How often a result needed the slow path since the program started.
std::uint64_t SlowPathCalls();

// For tests, the two paths alone, for finite x from 2^-34 on (atan: below 2^67): the slow
// one rounded; the fast one's approximations, each with its sign, value significand x
// 2^(exponent - 127) and error bound in units of the significand's last bit (none for a
// sine and cosine left to the slow path).
ExtendedSinCos SlowSinCos(Extended80 x);
Extended80 SlowAtan(Extended80 x);
struct FastValue {
    bool present = false;
    bool negative = false;
    int exponent = 0;
    std::uint64_t significandHigh = 0;
    std::uint64_t significandLow = 0;
    std::uint64_t boundHigh = 0;
    std::uint64_t boundLow = 0;
};
struct FastValues {
    FastValue sin;
    FastValue cos;
    FastValue atan;
};
FastValues FastApproximations(Extended80 x);

}  // namespace transcendental_detail

}  // namespace pivot_arithmetic
