#pragma once

#include <cmath>

namespace veldrana_sim {

// The round step, 1, 2 or 5 times a power of ten, nearest to `raw` (greater than 0): the
// distance between the labelled values of a picture's axis or scale.
inline double RoundStep(double raw) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double scaled = raw / magnitude;
    return (scaled < 1.5 ? 1 : scaled < 3.5 ? 2 : scaled < 7.5 ? 5 : 10) * magnitude;
}

}  // namespace veldrana_sim
