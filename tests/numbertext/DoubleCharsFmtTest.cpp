// The WebAssembly build writes doubles with fmt instead of std::to_chars (DoubleChars.cpp).
// Built natively with that side forced on, its texts are compared here with std::to_chars
// itself, character for character.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "DoubleChars.h"

namespace {

constexpr std::size_t kRandomValues = 1'000'000;

// Random bit patterns over the whole range (denormals, NaNs and infinities among them), every
// power of two with its neighbours, and the values where the notations trade places.
const std::vector<double>& Sample() {
    static const std::vector<double> sample = [] {
        std::vector<double> values;
        std::mt19937_64 random(20261216);
        for (std::size_t i = 0; i < kRandomValues; ++i) {
            values.push_back(std::bit_cast<double>(random()));
        }
        for (int k = -1074; k <= 1023; ++k) {
            const double power = std::ldexp(1.0, k);
            values.insert(values.end(), {power, std::nextafter(power, 0.0),
                                         std::nextafter(power, DBL_MAX), -power});
        }
        for (int k = -30; k <= 30; ++k) {
            const double power = std::pow(10.0, k);
            values.insert(values.end(), {power, std::nextafter(power, 0.0),
                                         std::nextafter(power, DBL_MAX), 1.5 * power});
        }
        values.insert(
            values.end(),
            {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1e-4, 1e-5, 0.001234, 1.234e-6, 1e15,
             1e16, 1e21, 1e22, 1e23, 9007199254740992.0, 9007199254740994.0,
             // Whole numbers of 17 or more digits written fixed-point: their exact digits,
             // not the shortest digits followed by zeros ("36028797018963970").
             36028797018963968.0, 123456789012345683968.0, 99999999999999991611392.0, DBL_MAX,
             -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()});
        return values;
    }();
    return sample;
}

std::string Hex(double value) {
    char text[20];
    return {text,
            std::to_chars(text, text + sizeof text, std::bit_cast<std::uint64_t>(value), 16).ptr};
}

// Compares the two writers' texts of every sample value (each writer also gets the value's
// index); a few differences are printed, all are counted.
template <typename Written, typename Expected>
void ExpectSameTexts(const std::vector<double>& sample, Written written, Expected expected) {
    // Fixed-point texts of the largest doubles reach 309 digits before the point.
    std::vector<char> ours(400), theirs(400);
    int differences = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double value = sample[i];
        const std::string a(ours.data(), written(ours.data(), ours.data() + ours.size(), value, i));
        const std::string b(theirs.data(),
                            expected(theirs.data(), theirs.data() + theirs.size(), value, i));
        if (a != b && ++differences <= 5) {
            ADD_FAILURE() << "bits 0x" << Hex(value) << ": fmt wrote " << a << ", to_chars " << b;
        }
    }
    EXPECT_EQ(differences, 0) << "of " << sample.size() << " values";
}

TEST(DoubleCharsFmt, ShortestIsStdToChars) {
    ExpectSameTexts(
        Sample(),
        [](char* first, char* last, double value, std::size_t) {
            return double_chars::Shortest(first, last, value);
        },
        [](char* first, char* last, double value, std::size_t) {
            return std::to_chars(first, last, value).ptr;
        });
}

TEST(DoubleCharsFmt, FixedAndScientificAreStdToChars) {
    // From no decimals to more than a double's 17 significant digits, ties included.
    const auto decimals = [](std::size_t i) { return static_cast<int>(i % 21); };
    // Every digit of a large value's integer part is exact and slow to make on either side:
    // of the random values beyond 10^30, one in 64 is enough.
    std::vector<double> fixedSample;
    for (std::size_t i = 0; i < Sample().size(); ++i) {
        if (i >= kRandomValues || !(std::fabs(Sample()[i]) >= 1e30) || i % 64 == 0) {
            fixedSample.push_back(Sample()[i]);
        }
    }
    ExpectSameTexts(
        fixedSample,
        [&](char* first, char* last, double value, std::size_t i) {
            return double_chars::Fixed(first, last, value, decimals(i));
        },
        [&](char* first, char* last, double value, std::size_t i) {
            return std::to_chars(first, last, value, std::chars_format::fixed, decimals(i)).ptr;
        });
    ExpectSameTexts(
        Sample(),
        [&](char* first, char* last, double value, std::size_t i) {
            return double_chars::Scientific(first, last, value, decimals(i));
        },
        [&](char* first, char* last, double value, std::size_t i) {
            return std::to_chars(first, last, value, std::chars_format::scientific, decimals(i))
                .ptr;
        });
}

}  // namespace
