#pragma once

#include <cstdint>
#include <vector>

#include "ChartFrame.h"

// The page's chart painter: turns a chart frame into a list of operations the page's canvas
// runs as they come, so that the picture is pixel for pixel what the frame names (a canvas
// smooths every line it strokes, but fills whole-pixel rectangles exactly).
//
// Operations, each a run of 32-bit words:
//   kFill  rgb left top width height
//   kText  rgb left top pixelSize pointSize family text clipLeft clipTop clipWidth clipHeight
//          (family and text: addresses of UTF-8 texts that live as long as the frame; the
//          clip rectangle is the whole chart for a text that is not clipped to the plot)
// Only what falls inside `dirty` is painted; texts are clipped to `dirty` by the page.
namespace chart_paint {

enum Op : std::int32_t { kFill = 1, kText = 2 };

void PaintFrame(const ChartFrame& frame, const std::vector<ChartRect>& dirty,
                std::vector<std::int32_t>& ops);

}  // namespace chart_paint
