#pragma once

#include "Extended80.h"

namespace decimal_text {

// 10^k in the emulated extended type as the x87 build's powl gives it, for 0 <= k: bit for
// bit up to kPowlExactLimit, which covers every power whose product or quotient with a
// 64-bit mantissa can still be a finite nonzero double; beyond, of the right magnitude (and
// infinite past the type's range), as the reader then only needs.
pivot_arithmetic::Extended80 ExtendedPowerOfTen(int k);

inline constexpr int kPowlExactLimit = 350;

}  // namespace decimal_text
