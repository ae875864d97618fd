#include "ChartTypes.h"

#include <algorithm>

ChartRect ChartRect::Spanning(ChartPoint a, ChartPoint b) {
    const int left = std::min(a.X, b.X);
    const int top = std::min(a.Y, b.Y);
    return {left, top, std::max(a.X, b.X) - left + 1, std::max(a.Y, b.Y) - top + 1};
}

bool ChartRect::Intersects(const ChartRect& other) const {
    return !Empty() && !other.Empty() && Left <= other.Right() && other.Left <= Right() &&
           Top <= other.Bottom() && other.Top <= Bottom();
}

ChartRect ChartRect::Intersected(const ChartRect& other) const {
    const int left = std::max(Left, other.Left);
    const int top = std::max(Top, other.Top);
    const int right = std::min(Right(), other.Right());
    const int bottom = std::min(Bottom(), other.Bottom());
    if (right < left || bottom < top) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}
