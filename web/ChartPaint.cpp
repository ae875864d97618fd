/*
 * Turns a chart frame's items into the flat word list the page's canvas runs. PaintFrame hands the
 * items in order to one Painter, which reduces fills, lines, markers and dots to solid rectangles
 * cut to the dirty areas. Texts go out whole, with a clip rectangle, once their bounds touch a
 * dirty area. Operations are appended to the caller's list, so the caller empties it between
 * frames.
 */
#include "ChartPaint.h"

#include "LineSpans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace chart_paint {

namespace {

// A pointer fits in one 32-bit word only where addresses are 32 bits wide, as in wasm32; a wider
// one would lose its upper bits.
std::int32_t Address(const char* text) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(text));
}

class Painter {
  public:
    Painter(const ChartFrame& frame, const std::vector<ChartRect>& dirty,
            std::vector<std::int32_t>& ops)
        : frame_(frame), dirty_(dirty), ops_(ops) {}

    void Fill(ChartColor color, ChartRect r, bool clipToPlot) {
        r = r.Intersected(frame_.Whole());
        if (clipToPlot) {
            r = r.Intersected(frame_.Plot);
        }
        if (r.Empty()) {
            return;
        }
        // One operation per dirty rectangle met: a fill from x = 0 to 100 with dirty strips at
        // 10-20 and 50-60 gives two, each 10 wide.
        for (const ChartRect& d : dirty_) {
            const ChartRect part = r.Intersected(d);
            if (!part.Empty()) {
                std::array<std::int32_t, kFillWords> op{};
                op[0] = kFill;
                op[kFillRgb] = static_cast<std::int32_t>(color.Rgb());
                op[kFillLeft] = part.Left;
                op[kFillTop] = part.Top;
                op[kFillWidth] = part.Width;
                op[kFillHeight] = part.Height;
                ops_.insert(ops_.end(), op.begin(), op.end());
            }
        }
    }

    void Item(const FrameItem& item) {
        const bool clip = item.ClipToPlot;
        switch (item.Kind) {
            case FrameItemKind::Fill:
                Fill(item.Color, item.Rect, clip);
                break;
            case FrameItemKind::Line:
                // AppendLineSpans adds to the list, so the previous line's spans must go first.
                spans_.clear();
                AppendLineSpans(item.From, item.To, item.Width, spans_);
                for (const LineSpan& s : spans_) {
                    Fill(item.Color, {s.Left, s.Y, s.Width, 1}, clip);
                }
                break;
            case FrameItemKind::Marker:
                // The outline colour fills the whole marker and the inside is then painted over
                // it, so this order matters; with no inside, only the outline colour shows.
                Fill(item.Outline, item.Rect, clip);
                if (const auto inside = MarkerInside(item.Rect)) {
                    Fill(item.Color, *inside, clip);
                }
                break;
            case FrameItemKind::Dots:
                for (const ChartPoint& p : item.Points) {
                    Fill(item.Color, {p.X, p.Y, 1, 1}, clip);
                }
                break;
            case FrameItemKind::Text:
                Text(item);
                break;
        }
    }

  private:
    void Text(const FrameItem& item) {
        bounds_.clear();
        AppendItemBounds(frame_, item, bounds_);
        // One touching pair is enough, since the text isn't cut to the dirty areas here.
        const bool reached = std::any_of(bounds_.begin(), bounds_.end(), [&](const ChartRect& b) {
            return std::any_of(dirty_.begin(), dirty_.end(),
                               [&](const ChartRect& d) { return d.Intersects(b); });
        });
        if (!reached || item.Text.empty()) {
            return;
        }
        const ChartRect clip = item.ClipToPlot ? frame_.Plot : frame_.Whole();
        std::array<std::int32_t, kTextWords> op{};
        op[0] = kText;
        op[kTextRgb] = static_cast<std::int32_t>(item.Color.Rgb());
        op[kTextLeft] = item.From.X;
        op[kTextTop] = item.From.Y;
        op[kTextPixelSize] = item.Font.PixelSize;
        op[kTextPointSize] = item.Font.PointSize;
        // These point into the frame's own strings, so the operations must be run before the frame
        // changes or goes away.
        op[kTextFamily] = Address(item.Font.Family.c_str());
        op[kTextText] = Address(item.Text.c_str());
        op[kTextClipLeft] = clip.Left;
        op[kTextClipTop] = clip.Top;
        op[kTextClipWidth] = clip.Width;
        op[kTextClipHeight] = clip.Height;
        ops_.insert(ops_.end(), op.begin(), op.end());
    }

    const ChartFrame& frame_;
    const std::vector<ChartRect>& dirty_;
    std::vector<std::int32_t>& ops_;
    // Scratch lists, kept between items so that their storage is reused.
    std::vector<LineSpan> spans_;
    std::vector<ChartRect> bounds_;
};

}  // namespace

void PaintFrame(const ChartFrame& frame, const std::vector<ChartRect>& dirty,
                std::vector<std::int32_t>& ops) {
    Painter painter(frame, dirty, ops);
    // Later items cover earlier ones, so the order of Items is the stacking order.
    for (const FrameItem& item : frame.Items) {
        painter.Item(item);
    }
}

}  // namespace chart_paint
