#include "ChartPaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace chart_paint {

namespace {

// The dotted outline: one pixel on, two off, around the rectangle from its top-left corner.
constexpr int kDotPeriod = 3;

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
                spans_.clear();
                LineSpans(item.From, item.To, item.Width, spans_);
                for (const Span& s : spans_) {
                    Fill(item.Color, {s.Left, s.Y, s.Width, 1}, clip);
                }
                break;
            case FrameItemKind::Marker:
                Fill(item.Outline, item.Rect, clip);
                if (item.Rect.Width > 2 && item.Rect.Height > 2) {
                    Fill(item.Color, item.Rect.Adjusted(-1), clip);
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
            case FrameItemKind::RubberBand:
                DottedOutline(item.Color, item.Rect, clip);
                break;
        }
    }

  private:
    void Text(const FrameItem& item) {
        bounds_.clear();
        AppendItemBounds(frame_, item, bounds_);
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
        op[kTextFamily] = Address(item.Font.Family.c_str());
        op[kTextText] = Address(item.Text.c_str());
        op[kTextClipLeft] = clip.Left;
        op[kTextClipTop] = clip.Top;
        op[kTextClipWidth] = clip.Width;
        op[kTextClipHeight] = clip.Height;
        ops_.insert(ops_.end(), op.begin(), op.end());
    }

    void DottedOutline(ChartColor color, const ChartRect& r, bool clip) {
        if (r.Empty()) {
            return;
        }
        // Clockwise from the top-left corner, each pixel of the outline once.
        int step = 0;
        const auto dot = [&](int x, int y) {
            if (step++ % kDotPeriod == 0) {
                Fill(color, {x, y, 1, 1}, clip);
            }
        };
        for (int x = r.Left; x <= r.Right(); ++x) {
            dot(x, r.Top);
        }
        for (int y = r.Top + 1; y <= r.Bottom(); ++y) {
            dot(r.Right(), y);
        }
        if (r.Height > 1) {
            for (int x = r.Right() - 1; x >= r.Left; --x) {
                dot(x, r.Bottom());
            }
        }
        if (r.Width > 1) {
            for (int y = r.Bottom() - 1; y > r.Top; --y) {
                dot(r.Left, y);
            }
        }
    }

    const ChartFrame& frame_;
    const std::vector<ChartRect>& dirty_;
    std::vector<std::int32_t>& ops_;
    std::vector<Span> spans_;
    std::vector<ChartRect> bounds_;
};

}  // namespace

void LineSpans(ChartPoint from, ChartPoint to, int width, std::vector<Span>& out) {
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

void PaintFrame(const ChartFrame& frame, const std::vector<ChartRect>& dirty,
                std::vector<std::int32_t>& ops) {
    Painter painter(frame, dirty, ops);
    for (const FrameItem& item : frame.Items) {
        painter.Item(item);
    }
}

}  // namespace chart_paint
