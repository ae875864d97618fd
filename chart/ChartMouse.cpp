// The chart's view under the mouse, the keys and two fingers: a left drag zooms into a
// rectangle or back to the axis limits, a right drag, the wheel and the arrow keys scroll, the
// zoom keys and a pinch zoom around a point. Everything here is in pixels of the chart, as
// any painter forwards its mouse; the view changes only what the axes show, never their
// limits.
#include <algorithm>
#include <cmath>

#include "Chart.h"

namespace {

// A left drag must exceed this many pixels each way to zoom or to restore.
constexpr int kZoomThreshold = 16;
// One wheel notch scrolls a tenth of the plot's height.
constexpr double kWheelStep = 0.1;
constexpr int kWheelNotch = 120;
// An arrow key scrolls by as much as a wheel notch; a zoom key zooms by a quarter.
constexpr double kKeyZoom = 1.25;

// Moves [min, max] by -shift, keeping it within [lo, hi].
void ShiftWithin(double& min, double& max, double shift, double lo, double hi) {
    const double range = max - min;
    double newMin = min - shift;
    double newMax = max - shift;
    if (newMin < lo) {
        newMin = lo;
        newMax = lo + range;
    }
    if (newMax > hi) {
        newMax = hi;
        newMin = hi - range;
    }
    min = newMin;
    max = newMax;
}

}  // namespace

void ChartAxis::ShowRange(double minimum, double maximum) {
    viewed_ = true;
    viewMinimum_ = minimum;
    viewMaximum_ = maximum;
    chart_.Changed();
}

void ChartAxis::ShowLimits() {
    viewed_ = false;
    chart_.Changed();
}

double Chart::ValueAtPixelX(int px) const {
    const ChartRect& plot = CurrentLayout().plot;
    const double min = bottomAxis_.ShownMinimum();
    const double max = bottomAxis_.ShownMaximum();
    return min + (max - min) * (px - plot.Left) / std::max(1, plot.Width - 1);
}

double Chart::ValueAtPixelY(int py) const {
    const ChartRect& plot = CurrentLayout().plot;
    const double min = leftAxis_.ShownMinimum();
    const double max = leftAxis_.ShownMaximum();
    return min + (max - min) * (plot.Bottom() - py) / std::max(1, plot.Height - 1);
}

void Chart::RestoreView() {
    leftAxis_.ShowLimits();
    bottomAxis_.ShowLimits();
}

bool Chart::MousePress(ChartButton button, ChartPoint at) {
    if (dragButton_ != ChartButton::None ||
        (button != ChartButton::Left && button != ChartButton::Right) || !PlotRect().Contains(at)) {
        return false;
    }
    dragButton_ = button;
    dragStart_ = dragLast_ = at;
    if (button == ChartButton::Left) {
        Changed();
    }
    return true;
}

bool Chart::MouseMove(ChartPoint at) {
    if (dragButton_ == ChartButton::None) {
        return false;
    }
    if (dragButton_ == ChartButton::Right) {
        Scroll(at.X - dragLast_.X, at.Y - dragLast_.Y);
    } else if (at != dragLast_) {
        Changed();
    }
    dragLast_ = at;
    return true;
}

bool Chart::MouseRelease(ChartButton button, ChartPoint at) {
    if (dragButton_ == ChartButton::None || button != dragButton_) {
        return false;
    }
    if (dragButton_ == ChartButton::Right) {
        Scroll(at.X - dragLast_.X, at.Y - dragLast_.Y);
    } else {
        const ChartRect plot = PlotRect();
        const ChartPoint end{std::clamp(at.X, plot.Left, plot.Right()),
                             std::clamp(at.Y, plot.Top, plot.Bottom())};
        const int dx = end.X - dragStart_.X;
        const int dy = end.Y - dragStart_.Y;
        if (dx > kZoomThreshold && dy > kZoomThreshold) {
            Zoom(dragStart_, end);
        } else if (dx < -kZoomThreshold && dy < -kZoomThreshold) {
            RestoreView();
        }
        Changed();  // the rubber band goes
    }
    dragButton_ = ChartButton::None;
    return true;
}

bool Chart::Wheel(int angleDelta) {
    if (angleDelta == 0) {
        return false;
    }
    // Forward shows what lies above: the picture moves down.
    const double pixels =
        static_cast<double>(angleDelta) / kWheelNotch * kWheelStep * PlotRect().Height;
    Scroll(0, static_cast<int>(std::lround(pixels)));
    return true;
}

bool Chart::Key(ChartKey key) {
    const ChartRect plot = PlotRect();
    const int stepX = static_cast<int>(std::lround(kWheelStep * plot.Width));
    const int stepY = static_cast<int>(std::lround(kWheelStep * plot.Height));
    const ChartPoint middle{plot.Left + plot.Width / 2, plot.Top + plot.Height / 2};
    // An arrow shows what lies that way: the picture moves the other way.
    switch (key) {
        case ChartKey::Left:
            Scroll(stepX, 0);
            break;
        case ChartKey::Right:
            Scroll(-stepX, 0);
            break;
        case ChartKey::Up:
            Scroll(0, stepY);
            break;
        case ChartKey::Down:
            Scroll(0, -stepY);
            break;
        case ChartKey::ZoomIn:
            ZoomAround(middle, kKeyZoom);
            break;
        case ChartKey::ZoomOut:
            ZoomAround(middle, 1 / kKeyZoom);
            break;
        case ChartKey::Restore:
            RestoreView();
            break;
    }
    return true;
}

bool Chart::Pinch(ChartPoint centre, double factor) {
    if (!(factor > 0) || !std::isfinite(factor) || !PlotRect().Contains(centre)) {
        return false;
    }
    ZoomAround(centre, factor);
    return true;
}

// The value under `centre` stays under it; the view shrinks by `factor` (grows, below 1).
void Chart::ZoomAround(ChartPoint centre, double factor) {
    const ChartRect plot = PlotRect();
    const double cx = ValueAtPixelX(centre.X);
    const double cy = ValueAtPixelY(centre.Y);
    const double left = cx - (cx - bottomAxis_.ShownMinimum()) / factor;
    const double right = cx + (bottomAxis_.ShownMaximum() - cx) / factor;
    const double bottom = cy - (cy - leftAxis_.ShownMinimum()) / factor;
    const double top = cy + (leftAxis_.ShownMaximum() - cy) / factor;
    const double widthX = bottomAxis_.Maximum() - bottomAxis_.Minimum();
    const double widthY = leftAxis_.Maximum() - leftAxis_.Minimum();
    if (right - left >= widthX || top - bottom >= widthY) {
        RestoreView();  // as far out as the limits, and no further
        return;
    }
    const double narrowestX = widthX * kMinimumViewPixels / std::max(1, plot.Width - 1);
    const double narrowestY = widthY * kMinimumViewPixels / std::max(1, plot.Height - 1);
    if (!(right - left >= narrowestX && top - bottom >= narrowestY)) {
        return;
    }
    // Kept within the limits widened by their own width, as a scrolled view is.
    double minX = left;
    double maxX = right;
    double minY = bottom;
    double maxY = top;
    ShiftWithin(minX, maxX, 0, bottomAxis_.Minimum() - widthX, bottomAxis_.Maximum() + widthX);
    ShiftWithin(minY, maxY, 0, leftAxis_.Minimum() - widthY, leftAxis_.Maximum() + widthY);
    bottomAxis_.ShowRange(minX, maxX);
    leftAxis_.ShowRange(minY, maxY);
}

// Zooms into the rectangle from the upper-left pixel `from` to the lower-right `to`, unless
// a direction would show less than kMinimumViewPixels pixels' worth of its axis limits:
// beyond that the view would shrink towards a point and the picture collapse into a corner.
void Chart::Zoom(ChartPoint from, ChartPoint to) {
    const ChartRect plot = PlotRect();
    const double left = ValueAtPixelX(from.X);
    const double right = ValueAtPixelX(to.X);
    const double top = ValueAtPixelY(from.Y);
    const double bottom = ValueAtPixelY(to.Y);
    const double narrowestX = (bottomAxis_.Maximum() - bottomAxis_.Minimum()) * kMinimumViewPixels /
                              std::max(1, plot.Width - 1);
    const double narrowestY = (leftAxis_.Maximum() - leftAxis_.Minimum()) * kMinimumViewPixels /
                              std::max(1, plot.Height - 1);
    const bool sane = std::isfinite(right - left) && std::isfinite(top - bottom) &&
                      right - left > 0 && top - bottom > 0 && right - left >= narrowestX &&
                      top - bottom >= narrowestY;
    if (sane) {
        bottomAxis_.ShowRange(left, right);
        leftAxis_.ShowRange(bottom, top);
    }
}

// The picture follows the pointer: moving it right by dx pixels shows what lay to the left.
// A view goes no further than the limits' own width beyond them, so the picture can be
// pushed out of sight but the view stays finite however long one scrolls.
void Chart::Scroll(int dx, int dy) {
    const ChartRect plot = PlotRect();
    const auto scroll = [](ChartAxis& axis, double pixels, int extent) {
        double min = axis.ShownMinimum();
        double max = axis.ShownMaximum();
        const double width = axis.Maximum() - axis.Minimum();
        ShiftWithin(min, max, (max - min) * pixels / std::max(1, extent - 1),
                    axis.Minimum() - width, axis.Maximum() + width);
        if (min != axis.ShownMinimum() || max != axis.ShownMaximum()) {
            axis.ShowRange(min, max);
        }
    };
    if (dx != 0) {
        scroll(bottomAxis_, dx, plot.Width);
    }
    if (dy != 0) {
        scroll(leftAxis_, -dy, plot.Height);
    }
}
