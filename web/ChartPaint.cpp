#include "ChartPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
                ops_.insert(ops_.end(), {kFill, static_cast<std::int32_t>(color.Rgb()), part.Left,
                                         part.Top, part.Width, part.Height});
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
        ops_.insert(ops_.end(),
                    {kText, static_cast<std::int32_t>(item.Color.Rgb()), item.From.X, item.From.Y,
                     item.Font.PixelSize, item.Font.PointSize, Address(item.Font.Family.c_str()),
                     Address(item.Text.c_str()), clip.Left, clip.Top, clip.Width, clip.Height});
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
    const double radius = std::max(width, 1) / 2.0;
    const int reach = static_cast<int>(std::ceil(radius));
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    const double length2 = dx * dx + dy * dy;
    const auto covered = [&](int x, int y) {
        double t = 0;
        if (length2 > 0) {
            t = std::clamp(((x - from.X) * dx + (y - from.Y) * dy) / length2, 0.0, 1.0);
        }
        const double ex = x - (from.X + t * dx);
        const double ey = y - (from.Y + t * dy);
        return ex * ex + ey * ey <= radius * radius;
    };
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
