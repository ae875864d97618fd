/*
 * Works out which parts of the chart need repainting between two pictures. FrameDifference
 * compares the item lists position by position and passes each differing item to AppendItemBounds,
 * which turns it into pixel rectangles cut to the chart or the plot. Coalesce then joins
 * rectangles where that costs no extra area. The bounds may be larger than what is painted but
 * must not be smaller, or stale pixels would stay on screen.
 */
#include "ChartFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A wide line with round caps reaches half its width beyond its ends; one more pixel
// covers the rounding of its edges to pixels.
int LineReach(int width) {
    // Widths below 1 count as 1. The halving rounds down, so width 1 gives 0 + 2 = 2 and width 5
    // gives 2 + 2 = 4.
    return std::max(1, width) / 2 + 2;
}

// Pieces a line's rectangles are cut into along its longer direction.
constexpr int kLinePiece = 16;
// Text may overhang its advance and its line a little (accents, italics).
constexpr int kTextOverhang = 3;

// Drops whatever falls wholly outside the limit, so the list holds no empty rectangles.
void Append(const ChartRect& rect, const ChartRect& limit, std::vector<ChartRect>& out) {
    const ChartRect r = rect.Intersected(limit);
    if (!r.Empty()) {
        out.push_back(r);
    }
}

void AppendLine(ChartPoint a, ChartPoint b, int width, const ChartRect& limit,
                std::vector<ChartRect>& out) {
    const int reach = LineReach(width);
    const int dx = b.X - a.X;
    const int dy = b.Y - a.Y;
    const int length = std::max(std::abs(dx), std::abs(dy));
    const int pieces = std::max(1, (length + kLinePiece - 1) / kLinePiece);
    ChartPoint from = a;
    for (int i = 1; i <= pieces; ++i) {
        // Integer steps that meet exactly at the far end.
        const ChartPoint to{a.X + dx * i / pieces, a.Y + dy * i / pieces};
        Append(ChartRect::Spanning(from, to).Adjusted(reach), limit, out);
        from = to;
    }
}

}  // namespace

std::optional<ChartRect> MarkerInside(const ChartRect& marker) {
    // A side of 2 pixels is all outline; a 3 by 3 marker keeps a 1 by 1 inside.
    if (marker.Width <= 2 || marker.Height <= 2) {
        return std::nullopt;
    }
    return marker.Adjusted(-1);
}

// Shares LineReach with AppendLine, so both allow the same room around a line's end.
ChartRect LineCapBounds(ChartPoint end, int width) {
    return ChartRect::Spanning(end, end).Adjusted(LineReach(width));
}

void AppendItemBounds(const ChartFrame& frame, const FrameItem& item, std::vector<ChartRect>& out) {
    const ChartRect limit = item.ClipToPlot ? frame.Plot.Intersected(frame.Whole()) : frame.Whole();
    switch (item.Kind) {
        case FrameItemKind::Fill:
        case FrameItemKind::Marker:
            Append(item.Rect, limit, out);
            break;
        case FrameItemKind::Line:
            AppendLine(item.From, item.To, item.Width, limit, out);
            break;
        case FrameItemKind::Dots:
            if (!item.Points.empty()) {
                ChartRect box = ChartRect::Spanning(item.Points.front(), item.Points.front());
                for (const ChartPoint& p : item.Points) {
                    // Right and bottom are read before Left and Top move, because both edges are
                    // derived from them. With inclusive edges, a box at column 5 that takes in
                    // column 2 becomes 5 - 2 + 1 = 4 wide.
                    const int right = std::max(box.Right(), p.X);
                    const int bottom = std::max(box.Bottom(), p.Y);
                    box.Left = std::min(box.Left, p.X);
                    box.Top = std::min(box.Top, p.Y);
                    box.Width = right - box.Left + 1;
                    box.Height = bottom - box.Top + 1;
                }
                Append(box, limit, out);
            }
            break;
        case FrameItemKind::Text:
            Append(item.Rect.Adjusted(kTextOverhang), limit, out);
            break;
    }
}

namespace {

ChartRect United(const ChartRect& a, const ChartRect& b) {
    const int left = std::min(a.Left, b.Left);
    const int top = std::min(a.Top, b.Top);
    return {left, top, std::max(a.Right(), b.Right()) - left + 1,
            std::max(a.Bottom(), b.Bottom()) - top + 1};
}

long long Area(const ChartRect& r) {
    // Widened before multiplying, so a large rectangle does not overflow int.
    return static_cast<long long>(r.Width) * r.Height;
}

// Joins rectangles whose union covers little more than the two do apart, such as the
// overlapping pieces of a line's old and new places: fewer rectangles, hardly more pixels.
void Coalesce(std::vector<ChartRect>& rects) {
    // The search restarts after each join, since the grown rectangle may now fit one already
    // passed over; it ends because each join removes a rectangle. Two 10 by 10 squares 2 columns
    // apart join (120 <= 200), but shifted 5 pixels both ways they stay separate (225 > 200).
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const ChartRect u = United(rects[i], rects[j]);
                if (Area(u) <= Area(rects[i]) + Area(rects[j])) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

}  // namespace

std::vector<ChartRect> FrameDifference(const ChartFrame& before, const ChartFrame& after) {
    std::vector<ChartRect> out;
    // A moved plot changes where clipped items show even when the items themselves are equal, so
    // comparing items would not be enough.
    if (before.Width != after.Width || before.Height != after.Height ||
        !(before.Plot == after.Plot)) {
        if (!after.Whole().Empty()) {
            out.push_back(after.Whole());
        }
        return out;
    }
    const std::size_t common = std::min(before.Items.size(), after.Items.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Items are matched by index alone: one inserted mid-list shifts those after it, and they
        // count as changed wherever neighbours differ. The old place is needed to erase, the new
        // one to draw.
        if (!(before.Items[i] == after.Items[i])) {
            AppendItemBounds(before, before.Items[i], out);
            AppendItemBounds(after, after.Items[i], out);
        }
    }
    // At most one of these two loops runs, covering items that vanished or were added at the end.
    for (std::size_t i = common; i < before.Items.size(); ++i) {
        AppendItemBounds(before, before.Items[i], out);
    }
    for (std::size_t i = common; i < after.Items.size(); ++i) {
        AppendItemBounds(after, after.Items[i], out);
    }
    Coalesce(out);
    return out;
}
