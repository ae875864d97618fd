#pragma once

#include "ExtendedForm.h"

// The width in which the model carries the intermediate results of a formula: the x87
// extended type (64-bit significand, native or emulated, see ExtendedForm.h), rounding to
// double at every store. VELDRANA_DOUBLE_ARITHMETIC runs the whole model in double instead.
namespace pivot_arithmetic {

#if defined(VELDRANA_DOUBLE_ARITHMETIC)
using Wide = double;
#define VELDRANA_WIDE_LITERAL(x) x
inline constexpr const char* kFormName = "double";
inline constexpr bool kExtendedForm = false;
inline constexpr Wide kMathPi = std::numbers::pi;
inline double Sin(double x) {
    return std::sin(x);
}
inline double Cos(double x) {
    return std::cos(x);
}
inline double Atan(double x) {
    return std::atan(x);
}
struct DoubleSinCos {
    double Sin;
    double Cos;
};
inline DoubleSinCos SinCos(double x) {
    return {std::sin(x), std::cos(x)};
}
#else
using Wide = Extended;
#define VELDRANA_WIDE_LITERAL(x) VELDRANA_EXTENDED_LITERAL(x)
inline constexpr const char* kFormName =
    kEmulatedExtended
        ? "emulated extended (64-bit significand in integers, stores rounded to double)"
        : "extended (64-bit significand, stores rounded to double)";
inline constexpr bool kExtendedForm = true;
inline constexpr Wide kMathPi = kExtendedPiValue;
#endif

// The decimal constants, each the nearest value of the wide type to its decimal.
inline constexpr Wide kRelativeTimeStep = VELDRANA_WIDE_LITERAL(0.3);
// In the wide type; pivot_constants::kEndTowerStep is the same step as a double.
inline constexpr Wide kWideEndTowerStep = VELDRANA_WIDE_LITERAL(0.05);
inline constexpr Wide kMiddleTowerStep = VELDRANA_WIDE_LITERAL(0.1);
inline constexpr Wide kFirstTowerStep = VELDRANA_WIDE_LITERAL(0.15);
// 3.14 stands for pi in every conversion between model degrees and radians.
inline constexpr Wide kPi = VELDRANA_WIDE_LITERAL(3.14);

// Model degrees to radians, the product first.
inline Wide ToRadians(Wide degrees) {
    return (kPi * degrees) / 180;
}

}  // namespace pivot_arithmetic
