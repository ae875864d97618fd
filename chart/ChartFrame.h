#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ChartTypes.h"

// One picture of the chart as plain data, painted item after item in list order, each
// later item over the earlier ones. A painter turns it into pixels; the chart builds it.
enum class FrameItemKind {
    Fill,    // Rect filled with Color
    Line,    // From to To, Width pixels wide in Color, round caps and joins
    Marker,  // Rect filled with Outline, then its inside (one pixel in) with Color
    Dots,    // one pixel in Color at each of Points (the series' dots, the focus outline,
             // the zoom rectangle's dotted outline while dragging)
    Text,    // Text in Font and Color, its top-left corner at From; Rect is where
             // it is laid out: its advance across, one line of its font down
};

struct FrameItem {
    FrameItemKind Kind = FrameItemKind::Fill;
    // Painted only inside the frame's plot rectangle.
    bool ClipToPlot = false;
    ChartColor Color;
    ChartColor Outline;
    ChartRect Rect;
    ChartPoint From;
    ChartPoint To;
    int Width = 1;
    std::vector<ChartPoint> Points;
    std::string Text;
    ChartFont Font;

    friend bool operator==(const FrameItem&, const FrameItem&) = default;
};

struct ChartFrame {
    int Width = 0;
    int Height = 0;
    ChartRect Plot;
    std::vector<FrameItem> Items;

    ChartRect Whole() const { return {0, 0, Width, Height}; }
};

// The inside of a marker, painted in its Color over its Outline: one pixel in; none when the
// marker is too small to have one.
std::optional<ChartRect> MarkerInside(const ChartRect& marker);

// Rectangles that hold every pixel an item can touch, within the chart (and the plot, for a
// clipped item); a long line is covered piece by piece, so that its rectangles hug it.
// Appended to `out`.
void AppendItemBounds(const ChartFrame& frame, const FrameItem& item, std::vector<ChartRect>& out);

// The square that holds every pixel the round cap of a line `width` pixels wide can touch
// around its end `end`.
ChartRect LineCapBounds(ChartPoint end, int width);

// Where two pictures can differ: the places, old and new, of every item that is not the
// same in both. Painting `after` inside these rectangles over a painting of `before` gives
// the painting of `after`. The whole chart when the size or the plot changed.
std::vector<ChartRect> FrameDifference(const ChartFrame& before, const ChartFrame& after);
