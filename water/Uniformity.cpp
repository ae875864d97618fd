#include "Uniformity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ExtendedForm.h"

namespace water {

// Sums in the x87 extended type, native or emulated: the same bits in every build, where
// long double is binary128 under WebAssembly.
using Sum = pivot_arithmetic::Extended;
using pivot_arithmetic::Abs;

namespace {

constexpr double kNoWater = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double ChristiansenCu(std::span<const double> depths) {
    Sum sum = 0;
    for (double d : depths) {
        sum += d;
    }
    if (!(sum > 0)) {
        return kNoWater;
    }
    const Sum mean = sum / depths.size();
    Sum deviation = 0;
    for (double d : depths) {
        deviation += Abs(d - mean);
    }
    return static_cast<double>(100 * (1 - deviation / sum));
}

double LowQuarterDu(std::span<const double> depths) {
    std::vector<double> sorted(depths.begin(), depths.end());
    const std::size_t quarter = std::max<std::size_t>(1, sorted.size() / 4);
    if (sorted.empty()) {
        return kNoWater;
    }
    std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(quarter),
                      sorted.end());
    Sum low = 0, all = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        all += sorted[i];
        low += i < quarter ? sorted[i] : 0;
    }
    if (!(all > 0)) {
        return kNoWater;
    }
    return static_cast<double>(100 * (low / quarter) / (all / sorted.size()));
}

double HeermannHeinCu(std::span<const double> depths, std::span<const double> distances) {
    Sum weights = 0, weighted = 0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        weights += distances[i];
        weighted += distances[i] * static_cast<Sum>(depths[i]);
    }
    if (!(weighted > 0)) {
        return kNoWater;
    }
    const Sum mean = weighted / weights;
    Sum deviation = 0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        deviation += distances[i] * Abs(depths[i] - mean);
    }
    return static_cast<double>(100 * (1 - deviation / weighted));
}

}  // namespace water
