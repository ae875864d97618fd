#pragma once

// The x87 long double and the emulated type share one bit layout; tests compare the two
// through it. x87 builds only.
#include "Extended80.h"

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
inline pivot_arithmetic::Extended80 FromNative(long double x) {
    return pivot_arithmetic::FromX87(x);
}

inline long double ToNative(pivot_arithmetic::Extended80 x) {
    return pivot_arithmetic::ToX87(x);
}
#endif
