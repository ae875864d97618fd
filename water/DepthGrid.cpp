#include "DepthGrid.h"

#include <algorithm>
#include <cmath>

#include "ExtendedForm.h"

namespace water {

// Sums in the x87 extended type, native or emulated: the same bits in every build, where
// long double is binary128 under WebAssembly.
using Sum = pivot_arithmetic::Extended;

DepthGrid::DepthGrid(double cellSize, int halfCells)
    : cell_(cellSize),
      half_(halfCells),
      depth_(static_cast<std::size_t>(2 * halfCells) * static_cast<std::size_t>(2 * halfCells)) {}

double DepthGrid::Volume() const {
    Sum sum = 0;
    for (double d : depth_) {
        sum += d;
    }
    return static_cast<double>(sum * cell_ * cell_);
}

double DepthGrid::DepthAt(double x, double y) const {
    const int last = Cells() - 1;
    const double u = std::clamp(x / cell_ + half_ - 0.5, 0.0, static_cast<double>(last));
    const double v = std::clamp(y / cell_ + half_ - 0.5, 0.0, static_cast<double>(last));
    const int c = std::min(static_cast<int>(u), last - 1);
    const int r = std::min(static_cast<int>(v), last - 1);
    const double s = u - c, t = v - r;
    return (1 - t) * ((1 - s) * Depth(c, r) + s * Depth(c + 1, r)) +
           t * ((1 - s) * Depth(c, r + 1) + s * Depth(c + 1, r + 1));
}

PatternSpreader::PatternSpreader(Pattern pattern, double wettedRadius)
    : pattern_(pattern), radius_(wettedRadius) {}

void PatternSpreader::Spread(DepthGrid& grid, double x, double y, double volume, Facing facing) {
    const double cell = grid.CellSize();
    const int half = grid.Cells() / 2;
    const int last = grid.Cells() - 1;
    // The columns and rows whose centres may lie within the wetted radius.
    const int c0 = std::max(0, static_cast<int>(std::floor((x - radius_) / cell)) + half);
    const int c1 = std::min(last, static_cast<int>(std::floor((x + radius_) / cell)) + half);
    const int r0 = std::max(0, static_cast<int>(std::floor((y - radius_) / cell)) + half);
    const int r1 = std::min(last, static_cast<int>(std::floor((y + radius_) / cell)) + half);
    const int width = c1 - c0 + 1;
    weights_.assign(static_cast<std::size_t>(std::max(0, width * (r1 - r0 + 1))), 0.0);

    const double r2 = radius_ * radius_;
    double sum = 0;
    for (int r = r0; r <= r1; ++r) {
        const double dy = grid.Centre(r) - y;
        for (int c = c0; c <= c1; ++c) {
            const double dx = grid.Centre(c) - x;
            const double d2 = dx * dx + dy * dy;
            if (d2 >= r2 || dx * facing.x + dy * facing.y < 0) {
                continue;
            }
            const double w = pattern_ == Pattern::Elliptical ? std::sqrt(1 - d2 / r2)
                                                             : 1 - std::sqrt(d2) / radius_;
            weights_[static_cast<std::size_t>((r - r0) * width + (c - c0))] = w;
            sum += w;
        }
    }
    if (sum == 0) {
        // A circle (or half) smaller than a cell that holds no cell centre: all into the cell it is
        // in.
        const int c = std::clamp(static_cast<int>(std::floor(x / cell)) + half, 0, last);
        const int r = std::clamp(static_cast<int>(std::floor(y / cell)) + half, 0, last);
        grid.Depth(c, r) += volume / (cell * cell);
        return;
    }
    const double scale = volume / (sum * cell * cell);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            grid.Depth(c, r) +=
                weights_[static_cast<std::size_t>((r - r0) * width + (c - c0))] * scale;
        }
    }
}

}  // namespace water
