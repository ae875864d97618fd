#pragma once

#include <array>
#include <cstddef>

#include "Chart1Settings.h"
#include "Form1Layout.h"

// The window rearranged for small touch screens, where the window as designed, scaled to fit,
// would make a control too small to touch or read: the same controls in the same tab order at
// touch size, in one font large enough to read, in a block beside or below the chart, and the
// chart as large as the room left allows. A screen held upright gets the column, one held
// sideways the row. Which arrangement a screen gets, how large its chart is and at what scale
// it is shown, is decided here for every front-end that fits itself to a screen.
namespace form1_compact_layout {

using form1_layout::Control;
using form1_layout::Rect;

enum class Arrangement { Window, Column, Row };

// Where a control stands in a compact arrangement; an empty rectangle: not shown.
struct Placement {
    Control Id;
    Rect Bounds;
};

// Every text of a compact arrangement, in pixels of the arrangement.
inline constexpr int kFontPixels = 20;
// The height of a control one touches.
inline constexpr int kRowHeight = 48;
// The least size, in pixels of the screen's, of a control one touches in a compact arrangement
// and of any control in the window as designed.
inline constexpr double kTouchTarget = 44;
inline constexpr double kSmallestTarget = 24;
// The room around the chart and the block, and between them, in pixels of the arrangement.
inline constexpr int kMargin = 6;

// The controls' block: where each control stands from the block's top left corner. The panel's
// frame and caption would take a row of their own: the compact arrangements show the controls
// it holds without it; the chart is placed beside or above the block.
inline constexpr int kBlockWidth = 336;
// The block's height with the credits (the four credit lines and the emblem) and without.
inline constexpr int kBlockHeight = 318;
inline constexpr int kBlockHeightWithoutCredits = 210;
// clang-format off
inline constexpr std::array<Placement, form1_layout::kControls.size()> kBlock{{
    {Control::Panel1, {0, 0, 0, 0}},
    {Control::Button1, {0, 0, 165, 48}},
    {Control::Button2, {171, 0, 165, 48}},
    {Control::RadioButton1, {0, 54, 165, 48}},
    {Control::RadioButton2, {171, 54, 165, 48}},
    {Control::Label7, {0, 108, 136, 48}},
    {Control::Edit4, {142, 108, 96, 48}},
    {Control::Label3, {0, 162, 136, 48}},
    {Control::Edit5, {142, 162, 96, 48}},
    {Control::Label1, {0, 222, 336, 24}},
    {Control::Label6, {0, 246, 336, 24}},
    {Control::Label2, {0, 270, 336, 24}},
    {Control::Label8, {0, 294, 336, 24}},
    {Control::Image1, {247, 103, 89, 113}},
    {Control::Chart1, {0, 0, 0, 0}},
}};
// clang-format on

// The credits: shown in the block while the chart keeps kLeastChartWithCredits with them;
// on a screen with less room they leave the arrangement (the page shows them in its about
// box) and the chart takes their room.
constexpr bool IsCredit(Control control) {
    return control == Control::Label1 || control == Control::Label6 || control == Control::Label2 ||
           control == Control::Label8 || control == Control::Image1;
}

// The least side of the chart, in pixels of the screen, that the credits are kept beside;
// and the least side the chart is ever given: a screen too small for it even without the
// credits (below about 320 x 335 upright or 445 x 204 sideways, under the page's toolbar)
// shows the arrangement at that size and scrolls.
inline constexpr double kLeastChartWithCredits = 200;
inline constexpr double kSmallestChart = 120;

// A screen's arrangement, the scale it is shown at (the screen's pixels per pixel of the
// arrangement), the chart's side in pixels of the arrangement and whether the credits are shown.
struct Fit {
    Arrangement Kind = Arrangement::Window;
    double Scale = 1;
    int Chart = form1_layout::Entry(Control::Chart1).Bounds.Width;
    bool Credits = true;
    friend bool operator==(const Fit&, const Fit&) = default;
};

// The least height, in pixels of the screen, of a text the chart draws.
inline constexpr double kLeastChartTextPixels = 12;

// The chart's title height, in the chart's own pixels, for the chart shown at `fit`: its own
// (kChart1TitlePixels), or larger where the chart is shown so small that its own would be
// drawn below kLeastChartTextPixels.
int ChartTitlePixels(const Fit& fit);

// A control's rectangle in an arrangement (the window's own, for Window).
Rect BoundsIn(const Fit& fit, Control control);

// A control's font size in pixels of an arrangement.
int FontPixelsIn(Arrangement arrangement, Control control);

// The width and height of an arrangement.
struct Size {
    int Width;
    int Height;
};
Size SizeOf(const Fit& fit);

// The arrangement for a screen of `width` x `height` pixels whose texts are never drawn smaller
// than `minimumFontPixels`, worked by `touch` or not: the window as designed, scaled to the
// largest size that shows it whole, while that leaves every control at least kSmallestTarget
// pixels (kTouchTarget on a touch screen) and the window's texts their own size. Otherwise a
// compact arrangement with its controls at touch size (and its texts at the minimum) and the
// largest chart the screen leaves, the credits kept while the chart keeps kLeastChartWithCredits;
// where the chart's side is limited by the other direction than the controls', the controls grow
// into the spare room. Shown whole, unless the chart would be smaller than kSmallestChart.
Fit FitScreen(double width, double height, double minimumFontPixels, bool touch = false);

}  // namespace form1_compact_layout
