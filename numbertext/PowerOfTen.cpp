#include "PowerOfTen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace decimal_text {

namespace {

using pivot_arithmetic::Extended80;
using pivot_arithmetic::Uint128;

// glibc's powl (x86-64) is not correctly rounded: for these exponents it gives the other
// neighbour of 10^k (measured against exact integers, every k up to the limit).
constexpr std::array<int, 33> kPowlRoundsTheOtherWay = {
    43,  70,  73,  95,  104, 131, 136, 141, 143, 152, 158, 164, 176, 185, 192, 200, 216,
    222, 247, 251, 255, 257, 259, 262, 275, 282, 294, 316, 324, 327, 331, 334, 346};

// 10^k from its exact integer (32-bit limbs, lowest first): the top 128 bits and whether
// anything below them is nonzero, rounded once, or to the other neighbour where powl does.
Extended80 FromExactPower(const std::vector<std::uint32_t>& limbs, int k) {
    int length = static_cast<int>(limbs.size()) * 32;
    while (((limbs[static_cast<std::size_t>((length - 1) / 32)] >> ((length - 1) % 32)) & 1) == 0) {
        --length;
    }
    Uint128 top = 0;
    bool sticky = false;
    for (int bit = length - 1; bit >= 0; --bit) {
        const bool set = ((limbs[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1) != 0;
        if (bit >= length - 128) {
            top = (top << 1) | (set ? 1 : 0);
        } else {
            sticky = sticky || set;
        }
    }
    top <<= std::max(0, 128 - length);
    const int exponent = length - 1;
    constexpr Uint128 kBelowSignificand = (Uint128{1} << 64) - 1;
    const Extended80 down = Extended80::Round(false, exponent, top & ~kBelowSignificand, false);
    const Extended80 up = Extended80::Round(false, exponent, top | kBelowSignificand, true);
    const Extended80 nearest = Extended80::Round(false, exponent, top, sticky);
    const bool otherWay = std::find(kPowlRoundsTheOtherWay.begin(), kPowlRoundsTheOtherWay.end(),
                                    k) != kPowlRoundsTheOtherWay.end();
    if (!otherWay) {
        return nearest;
    }
    return nearest == down ? up : down;
}

const std::array<Extended80, kPowlExactLimit + 1>& Powers() {
    static const auto table = [] {
        std::array<Extended80, kPowlExactLimit + 1> t{};
        std::vector<std::uint32_t> limbs{1};
        for (int k = 0; k <= kPowlExactLimit; ++k) {
            t[static_cast<std::size_t>(k)] = FromExactPower(limbs, k);
            std::uint64_t carry = 0;
            for (auto& limb : limbs) {
                const std::uint64_t v = std::uint64_t{limb} * 10 + carry;
                limb = static_cast<std::uint32_t>(v);
                carry = v >> 32;
            }
            if (carry != 0) {
                limbs.push_back(static_cast<std::uint32_t>(carry));
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

Extended80 ExtendedPowerOfTen(int k) {
    const auto& powers = Powers();
    Extended80 value = 1;
    // Past the limit only the magnitude matters; products of the largest entry keep it
    // within a few units in the last place, and reach infinity past the type's range.
    for (; k > kPowlExactLimit && !value.IsInfinite(); k -= kPowlExactLimit) {
        value *= powers.back();
    }
    return value.IsInfinite() ? value : value * powers[static_cast<std::size_t>(std::max(k, 0))];
}

}  // namespace decimal_text
