#pragma once

#include <cstdint>
#include <vector>

#include "ChartFrame.h"

// The page's chart painter: turns a chart frame into a list of operations the page's canvas
// runs as they come, so that the picture is pixel for pixel what the frame names (a canvas
// smooths every line it strokes, but fills whole-pixel rectangles exactly).
//
// Operations, each a run of 32-bit words: its code, then the words below, in this order.
// Only what falls inside `dirty` is painted; texts are clipped to `dirty` by the page. The
// page's script reads the codes and offsets from page_contract.js, written from these.
namespace chart_paint {

enum Op : std::int32_t { kFill = 1, kText = 2 };

// The words of each operation by their offset from its code; k...Words is its length.
enum FillWord : int { kFillRgb = 1, kFillLeft, kFillTop, kFillWidth, kFillHeight, kFillWords };
// Family and text are addresses of UTF-8 texts that live as long as the frame; the clip
// rectangle is the whole chart for a text that is not clipped to the plot.
enum TextWord : int {
    kTextRgb = 1,
    kTextLeft,
    kTextTop,
    kTextPixelSize,
    kTextPointSize,
    kTextFamily,
    kTextText,
    kTextClipLeft,
    kTextClipTop,
    kTextClipWidth,
    kTextClipHeight,
    kTextWords
};

void PaintFrame(const ChartFrame& frame, const std::vector<ChartRect>& dirty,
                std::vector<std::int32_t>& ops);

}  // namespace chart_paint
