#pragma once

#include <limits>

// The width in which the model carries the intermediate results of a formula.
// Where long double is the 80-bit x87 type (64-bit significand) the model runs in it and
// rounds to double at every store; elsewhere the whole model runs in double.
namespace pivot_arithmetic {

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using Wide = long double;
#define VELDRANA_WIDE_LITERAL(x) x##L
inline constexpr const char* kFormName = "extended (64-bit significand, stores rounded to double)";
#else
using Wide = double;
#define VELDRANA_WIDE_LITERAL(x) x
inline constexpr const char* kFormName = "double";
#endif

inline constexpr bool kExtendedForm = std::numeric_limits<Wide>::digits == 64;

// The decimal constants, each the nearest value of the wide type to its decimal.
inline constexpr Wide kRelativeTimeStep = VELDRANA_WIDE_LITERAL(0.3);
inline constexpr Wide kEndTowerStep = VELDRANA_WIDE_LITERAL(0.05);
inline constexpr Wide kMiddleTowerStep = VELDRANA_WIDE_LITERAL(0.1);
inline constexpr Wide kFirstTowerStep = VELDRANA_WIDE_LITERAL(0.15);
// 3.14 stands for pi in every conversion between model degrees and radians.
inline constexpr Wide kPi = VELDRANA_WIDE_LITERAL(3.14);

// Model degrees to radians, the product first.
inline Wide ToRadians(Wide degrees) {
    return (kPi * degrees) / 180;
}

}  // namespace pivot_arithmetic
