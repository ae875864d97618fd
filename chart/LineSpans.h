#pragma once

#include <vector>

#include "ChartTypes.h"

// The pixels a line `width` wide from `from` to `to` covers, row by row: each row's first
// column and how many follow. A pixel is covered when its centre lies within half the width
// of the segment between the end points, taken at the corners of their pixels (as the
// desktop's aliased painter places a line), which gives round ends. For a painter that can
// fill rectangles exactly but smooths every line it strokes. The chart draws its lines two
// pixels wide or more between distinct ends; a one-pixel line, which the desktop steps
// along instead of filling, is not what this gives.
struct LineSpan {
    int Y;
    int Left;
    int Width;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};
void AppendLineSpans(ChartPoint from, ChartPoint to, int width, std::vector<LineSpan>& out);
