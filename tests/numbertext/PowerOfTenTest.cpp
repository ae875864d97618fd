// The reader's powers of ten against exact integers: each must be the nearest value of the
// extended type to 10^k (ties to even), and infinity once 10^k rounds past the largest one.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <compare>
#include <cstdint>
#include <vector>

#include "PowerOfTen.h"

namespace {

using decimal_text::ExtendedPowerOfTen;
using pivot_arithmetic::Extended80;

// A non-negative integer in 32-bit limbs, lowest first, no leading zero limb: only what the
// check needs, kept apart from the table's own arithmetic.
class Natural {
  public:
    explicit Natural(std::uint64_t value) {
        for (; value != 0; value >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
        }
    }

    static Natural PowerOfTwo(int n) { return Natural(1) << n; }

    Natural& operator*=(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        return *this;
    }

    friend Natural operator<<(Natural x, int n) {
        if (x.limbs_.empty()) {
            return x;
        }
        const int bits = n % 32;
        if (bits != 0) {
            x.limbs_.push_back(0);
            for (auto i = x.limbs_.size() - 1; i > 0; --i) {
                x.limbs_[i] = (x.limbs_[i] << bits) | (x.limbs_[i - 1] >> (32 - bits));
            }
            x.limbs_[0] <<= bits;
            x.Trim();
        }
        x.limbs_.insert(x.limbs_.begin(), static_cast<std::size_t>(n / 32), 0);
        return x;
    }

    // a - b for a >= b.
    friend Natural operator-(Natural a, const Natural& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            const std::int64_t v = std::int64_t{a.limbs_[i]} - borrow -
                                   (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
            borrow = v < 0 ? 1 : 0;
            a.limbs_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
        }
        a.Trim();
        return a;
    }

    friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() <=> b.limbs_.size();
        }
        // Highest limb first (Emscripten's library has no lexicographical_compare_three_way).
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }

  private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// Whether significand x 2^ulpExponent (integer bit set) is the nearest value of the type to
// exact: within half the gap to either neighbour, and even on a tie. Below the lowest
// significand of a binade the gap is half as wide.
bool IsNearest(const Natural& exact, std::uint64_t significand, int ulpExponent) {
    const int scale = std::max(0, 2 - ulpExponent);  // keeps every term an integer
    const Natural scaledExact = exact << scale;
    const Natural value = Natural(significand) << (ulpExponent + scale);
    const bool below = scaledExact < value;
    const Natural distance = below ? value - scaledExact : scaledExact - value;
    const int halfGap = ulpExponent - 1 + scale - (below && significand == kIntegerBit ? 1 : 0);
    const auto order = distance <=> Natural::PowerOfTwo(halfGap);
    return order < 0 || (order == 0 && significand % 2 == 0);
}

TEST(ExtendedPowerOfTen, EachPowerIsTheExactIntegerRoundedToNearestEven) {
    // The largest finite value is 2^16384 - 2^16320; from half an ulp above it, infinity.
    const Natural overflow =
        Natural::PowerOfTwo(kMaxBiased - kBias) - Natural::PowerOfTwo(kMaxBiased - kBias - 65);
    Natural exact(1);
    int largestFinite = -1;
    for (int k = 0; k <= 5000; ++k, exact *= 10) {
        const Extended80 power = ExtendedPowerOfTen(k);
        if (exact >= overflow) {
            EXPECT_TRUE(power.IsInfinite()) << "10^" << k;
            continue;
        }
        largestFinite = k;
        const int biased = power.BiasedExponent();
        const std::uint64_t significand = power.Significand();
        ASSERT_TRUE(!power.Negative() && biased > 0 && biased < kMaxBiased &&
                    (significand & kIntegerBit) != 0)
            << "10^" << k << " is not a positive normal value";
        const int ulpExponent = biased - kBias - 63;
        EXPECT_TRUE(IsNearest(exact, significand, ulpExponent))
            << "10^" << k << ": significand " << std::hex << significand;
        // Neither neighbour passes, or the check would let a wrong rounding through.
        if (significand != kIntegerBit) {
            EXPECT_FALSE(IsNearest(exact, significand - 1, ulpExponent)) << "10^" << k;
        }
        if (significand != UINT64_MAX) {
            EXPECT_FALSE(IsNearest(exact, significand + 1, ulpExponent)) << "10^" << k;
        }
    }
    EXPECT_EQ(largestFinite, 4932);
    // The reader asks for up to 2^20.
    for (const int k : {1 << 20, INT_MAX}) {
        EXPECT_TRUE(ExtendedPowerOfTen(k).IsInfinite()) << "10^" << k;
    }
}

}  // namespace
