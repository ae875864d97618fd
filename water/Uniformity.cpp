#include "Uniformity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace water {

namespace {

constexpr double kNoWater = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double ChristiansenCu(std::span<const double> depths) {
    long double sum = 0;
    for (double d : depths) {
        sum += d;
    }
    if (!(sum > 0)) {
        return kNoWater;
    }
    const long double mean = sum / depths.size();
    long double deviation = 0;
    for (double d : depths) {
        deviation += std::abs(d - mean);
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
    long double low = 0, all = 0;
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
    long double weights = 0, weighted = 0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        weights += distances[i];
        weighted += distances[i] * static_cast<long double>(depths[i]);
    }
    if (!(weighted > 0)) {
        return kNoWater;
    }
    const long double mean = weighted / weights;
    long double deviation = 0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        deviation += distances[i] * std::abs(depths[i] - mean);
    }
    return static_cast<double>(100 * (1 - deviation / weighted));
}

}  // namespace water
