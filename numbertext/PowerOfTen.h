#pragma once

#include "Extended80.h"

namespace decimal_text {

// 10^k in the x87 extended type, for 0 <= k: the exact integer rounded once to nearest, ties
// to even, so that every build reads numbers alike whatever its C library's powl does. From
// 10^4933 on the power is beyond the type's range: infinity.
pivot_arithmetic::Extended80 ExtendedPowerOfTen(int k);

}  // namespace decimal_text
