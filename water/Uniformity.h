#pragma once

#include <span>

// Uniformity coefficients of catch-can depths, in percent. Each is NaN when the cans
// caught nothing.
namespace water {

// Christiansen (1942): 100 (1 - sum |x - mean| / sum x).
double ChristiansenCu(std::span<const double> depths);

// Low-quarter distribution uniformity (Merriam and Keller 1978): 100 x the mean of the
// lowest quarter of the cans (at least one can) over the mean of all.
double LowQuarterDu(std::span<const double> depths);

// Heermann and Hein (1968), the centre-pivot form of ASABE S436.1: each can weighted by
// its distance S from the pivot,
// 100 (1 - sum S |x - m| / sum S x) with m = sum S x / sum S.
double HeermannHeinCu(std::span<const double> depths, std::span<const double> distances);

}  // namespace water
