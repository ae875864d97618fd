#include "LineSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void AppendLineSpans(ChartPoint from, ChartPoint to, int width, std::vector<LineSpan>& out) {
    // In half pixels, so that every distance compares exactly in whole numbers: a pixel's
    // centre is at (2x + 1, 2y + 1), an end of the line at (2X, 2Y).
    using Long = long long;
    const Long w = std::max(width, 1);
    const Long dx = to.X - from.X;
    const Long dy = to.Y - from.Y;
    const Long length2 = dx * dx + dy * dy;
    // A centre exactly at half the width lies on the edge: it counts when it is below or to
    // the right of the line, as the desktop painter fills it.
    const auto onCoveredSide = [](Long ex, Long ey) { return ey > 0 || (ey == 0 && ex > 0); };
    const auto nearEnd = [&](Long ex, Long ey) {
        const Long d2 = ex * ex + ey * ey;
        return d2 < w * w || (d2 == w * w && onCoveredSide(ex, ey));
    };
    // The segment's two edges lie half the width away on either side, that offset rounded to
    // 1/64 pixel as the desktop's stroker rounds it (this decides the odd pixel along a
    // slanted edge): `edge` is how far across they are, in 1/64 pixels times the length.
    Long edge = 0;
    if (length2 > 0) {
        const double half = 32.0 * static_cast<double>(w) / std::sqrt(static_cast<double>(length2));
        const Long nx = std::llround(half * static_cast<double>(-dy));
        const Long ny = std::llround(half * static_cast<double>(dx));
        edge = std::llabs(dx * ny - dy * nx);
    }
    const auto covered = [&](int x, int y) {
        const Long sx = 2 * Long{x} + 1 - 2 * Long{from.X};
        const Long sy = 2 * Long{y} + 1 - 2 * Long{from.Y};
        const Long along = sx * dx + sy * dy;
        if (length2 == 0 || along <= 0) {
            return nearEnd(sx, sy);
        }
        if (along >= 2 * length2) {
            return nearEnd(sx - 2 * dx, sy - 2 * dy);
        }
        // Beside the segment, between its two edges (in 1/64 pixels).
        const Long across = (32 * sx) * dy - (32 * sy) * dx;
        const Long distance = std::llabs(across);
        return distance < edge || (distance == edge && onCoveredSide(across * dy, -across * dx));
    };
    const int reach = static_cast<int>(w / 2 + 1);
    const int left = std::min(from.X, to.X) - reach;
    const int right = std::max(from.X, to.X) + reach;
    for (int y = std::min(from.Y, to.Y) - reach; y <= std::max(from.Y, to.Y) + reach; ++y) {
        // The covered pixels of a row are one run: the shape is convex.
        int first = left;
        while (first <= right && !covered(first, y)) {
            ++first;
        }
        if (first > right) {
            continue;
        }
        int last = first;
        while (last + 1 <= right && covered(last + 1, y)) {
            ++last;
        }
        out.push_back({y, first, last - first + 1});
    }
}
