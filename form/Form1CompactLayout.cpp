#include "Form1CompactLayout.h"

#include <algorithm>
#include <cmath>

namespace form1_compact_layout {

namespace layout = form1_layout;

namespace {

static_assert([] {
    for (std::size_t i = 0; i < kBlock.size(); ++i) {
        if (static_cast<std::size_t>(kBlock[i].Id) != i) {
            return false;
        }
    }
    return true;
}());

// The least width or height of the window's controls one clicks or types in.
constexpr int SmallestWindowTarget() {
    int smallest = layout::kClientWidth;
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.TabStop) {
            smallest = std::min({smallest, entry.Bounds.Width, entry.Bounds.Height});
        }
    }
    return smallest;
}

// The window's smallest text: a browser that draws no text smaller than this cannot show
// the window as designed.
constexpr int SmallestWindowFont() {
    return std::min(layout::kWindowFont.PixelHeight, layout::kLargeFont.PixelHeight);
}

int BlockHeight(bool credits) {
    return credits ? kBlockHeight : kBlockHeightWithoutCredits;
}

// Where the chart and the block's top left corner stand in a compact arrangement.
struct Corners {
    int ChartLeft, ChartTop, BlockLeft, BlockTop;
};

Corners CornersOf(const Fit& fit) {
    const int blockHeight = BlockHeight(fit.Credits);
    if (fit.Kind == Arrangement::Row) {
        const int inner = std::max(fit.Chart, blockHeight);
        return {kMargin, kMargin + (inner - fit.Chart) / 2, 2 * kMargin + fit.Chart,
                kMargin + (inner - blockHeight) / 2};
    }
    const int inner = std::max(fit.Chart, kBlockWidth);
    return {kMargin + (inner - fit.Chart) / 2, kMargin, kMargin + (inner - kBlockWidth) / 2,
            2 * kMargin + fit.Chart};
}

// The compact arrangement of `kind` with the credits or not, at the least scale `least` or
// larger: the largest chart the screen leaves, and the scale.
Fit Candidate(Arrangement kind, bool credits, double width, double height, double least) {
    const double block = BlockHeight(credits);
    // Along the chart's own direction the arrangement holds the chart and two margins; across
    // it, the chart, the block and three.
    const bool row = kind == Arrangement::Row;
    const double along = row ? height : width;
    const double across = row ? width : height;
    const double blockAcross = row ? kBlockWidth : block;
    const double blockAlong = row ? block : kBlockWidth;
    const double largest = along / (blockAlong + 2 * kMargin);  // the block fits along
    if (least > largest) {
        return {kind, 0, 0, credits};
    }
    double scale = least;
    // The chart limited along its direction leaves room across: the controls grow until the
    // two limits meet, the chart losing only its margins' growth.
    if (along - 2 * kMargin * least < across - (blockAcross + 3 * kMargin) * least) {
        scale = std::clamp((across - along) / (blockAcross + kMargin), least, largest);
    }
    const double side =
        std::min(along - 2 * kMargin * scale, across - (blockAcross + 3 * kMargin) * scale);
    return {kind, scale, static_cast<int>(std::floor(side / scale)), credits};
}

double ShownChart(const Fit& fit) {
    return fit.Chart * fit.Scale;
}

}  // namespace

Rect BoundsIn(const Fit& fit, Control control) {
    if (fit.Kind == Arrangement::Window) {
        return layout::Entry(control).Bounds;
    }
    const Corners at = CornersOf(fit);
    if (control == Control::Chart1) {
        return {at.ChartLeft, at.ChartTop, fit.Chart, fit.Chart};
    }
    const Rect r = kBlock[static_cast<std::size_t>(control)].Bounds;
    if (r.Width <= 0 || r.Height <= 0 || (!fit.Credits && IsCredit(control))) {
        return {0, 0, 0, 0};
    }
    return {at.BlockLeft + r.Left, at.BlockTop + r.Top, r.Width, r.Height};
}

int ChartTitlePixels(const Fit& fit) {
    const int own = layout::Entry(Control::Chart1).Bounds.Width;
    const int chart = fit.Kind == Arrangement::Window ? own : fit.Chart;
    // Screen pixels per pixel of the chart.
    const double shown = fit.Scale * chart / own;
    return std::max(kChart1TitlePixels, static_cast<int>(std::ceil(kLeastChartTextPixels / shown)));
}

int FontPixelsIn(Arrangement arrangement, Control control) {
    if (arrangement == Arrangement::Window) {
        return layout::FontOf(layout::Entry(control).Font).PixelHeight;
    }
    return kFontPixels;
}

Size SizeOf(const Fit& fit) {
    if (fit.Kind == Arrangement::Window) {
        return {layout::kClientWidth, layout::kClientHeight};
    }
    const int blockHeight = BlockHeight(fit.Credits);
    if (fit.Kind == Arrangement::Row) {
        return {fit.Chart + kBlockWidth + 3 * kMargin,
                std::max(fit.Chart, blockHeight) + 2 * kMargin};
    }
    return {std::max(fit.Chart, kBlockWidth) + 2 * kMargin, fit.Chart + blockHeight + 3 * kMargin};
}

Fit FitScreen(double width, double height, double minimumFontPixels, bool touch) {
    const double windowScale =
        std::min(width / layout::kClientWidth, height / layout::kClientHeight);
    if (windowScale * SmallestWindowTarget() >= (touch ? kTouchTarget : kSmallestTarget) &&
        minimumFontPixels <= SmallestWindowFont()) {
        return {Arrangement::Window, windowScale};
    }
    const double least = std::max(kTouchTarget / kRowHeight, minimumFontPixels / kFontPixels);
    for (const bool credits : {true, false}) {
        Fit best{Arrangement::Column, 0, 0, credits};
        for (const Arrangement kind : {Arrangement::Column, Arrangement::Row}) {
            const Fit candidate = Candidate(kind, credits, width, height, least);
            if (candidate.Scale > 0 && ShownChart(candidate) > ShownChart(best)) {
                best = candidate;
            }
        }
        if (ShownChart(best) >= (credits ? kLeastChartWithCredits : kSmallestChart)) {
            return best;
        }
    }
    // Too small a screen: the arrangement its shape asks for, at its least size; it scrolls.
    return {width > height ? Arrangement::Row : Arrangement::Column, least,
            static_cast<int>(std::ceil(kSmallestChart / least)), false};
}

}  // namespace form1_compact_layout
