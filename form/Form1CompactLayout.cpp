#include "Form1CompactLayout.h"

#include <algorithm>

namespace form1_compact_layout {

namespace layout = form1_layout;

namespace {

static_assert([] {
    for (const CompactLayout* compact : kCompactLayouts) {
        for (std::size_t i = 0; i < compact->Places.size(); ++i) {
            if (static_cast<std::size_t>(compact->Places[i].Id) != i) {
                return false;
            }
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

double ScaleToShow(double width, double height, int layoutWidth, int layoutHeight) {
    return std::min(width / layoutWidth, height / layoutHeight);
}

}  // namespace

const CompactLayout& CompactOf(Arrangement arrangement) {
    return arrangement == Arrangement::Row ? kRow : kColumn;
}

Rect BoundsIn(Arrangement arrangement, Control control) {
    if (arrangement == Arrangement::Window) {
        return layout::Entry(control).Bounds;
    }
    return CompactOf(arrangement).Places[static_cast<std::size_t>(control)].Bounds;
}

int FontPixelsIn(Arrangement arrangement, Control control) {
    if (arrangement == Arrangement::Window) {
        return layout::FontOf(layout::Entry(control).Font).PixelHeight;
    }
    return kFontPixels;
}

Size SizeOf(Arrangement arrangement) {
    if (arrangement == Arrangement::Window) {
        return {layout::kClientWidth, layout::kClientHeight};
    }
    return {CompactOf(arrangement).Width, CompactOf(arrangement).Height};
}

Fit FitScreen(double width, double height, double minimumFontPixels) {
    const double windowScale =
        ScaleToShow(width, height, layout::kClientWidth, layout::kClientHeight);
    if (windowScale * SmallestWindowTarget() >= kSmallestTarget &&
        minimumFontPixels <= SmallestWindowFont()) {
        return {Arrangement::Window, windowScale};
    }
    Fit best{Arrangement::Column, 0};
    for (const CompactLayout* compact : kCompactLayouts) {
        const double scale = ScaleToShow(width, height, compact->Width, compact->Height);
        if (scale > best.Scale) {
            best = {compact->Kind, scale};
        }
    }
    best.Scale = std::max(best.Scale, kTouchTarget / kRowHeight);
    return best;
}

}  // namespace form1_compact_layout
