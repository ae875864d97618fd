#include "PowerOfTen.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace decimal_text {

namespace {

using pivot_arithmetic::Extended80;
using pivot_arithmetic::Uint128;

// The last power that rounds to a finite value (the type's largest is about 1.19e4932).
constexpr int kLargestFinite = 4932;

using Powers = std::array<Extended80, kLargestFinite + 1>;

// 10^k = 5^k x 2^k, so only the odd factor needs the big integer (2.3 bits a step instead of
// 3.3). Its top 128 bits and whether anything below them is nonzero round it exactly once;
// as 5^k is odd, something is below them whenever it is longer than 128 bits.
Powers ExactPowers() {
    Powers powers{};
    std::vector<std::uint64_t> five{1};  // 5^k, 64-bit limbs, lowest first
    for (int k = 0; k <= kLargestFinite; ++k) {
        const std::size_t n = five.size();
        const int leading = std::countl_zero(five[n - 1]);
        const int length = static_cast<int>(n) * 64 - leading;
        const auto limb = [&](std::size_t i) { return i < n ? five[n - 1 - i] : 0; };
        Uint128 top = (Uint128{limb(0)} << 64) | limb(1);
        if (leading > 0) {
            top = (top << leading) | (limb(2) >> (64 - leading));
        }
        // 5^k is top x 2^(length - 128) plus the sticky part; Round reads top x 2^(e - 127).
        const int exponent = length - 1 + k;
        powers[static_cast<std::size_t>(k)] = Extended80::Round(false, exponent, top, length > 128);

        std::uint64_t carry = 0;
        for (auto& l : five) {
            const Uint128 v = Uint128{l} * 5 + carry;
            l = static_cast<std::uint64_t>(v);
            carry = static_cast<std::uint64_t>(v >> 64);
        }
        if (carry != 0) {
            five.push_back(carry);
        }
    }
    return powers;
}

}  // namespace

Extended80 ExtendedPowerOfTen(int k) {
    static const Powers powers = ExactPowers();  // built on first use
    if (k < 0 || k > kLargestFinite) {           // no reader asks for k < 0
        return Extended80::Infinity();
    }
    return powers[static_cast<std::size_t>(k)];
}

}  // namespace decimal_text
