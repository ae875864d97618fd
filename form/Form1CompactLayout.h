#pragma once

#include <array>
#include <cstddef>

#include "Form1Layout.h"

// The window rearranged for small touch screens, where the window as designed, scaled to fit,
// would make a control too small to touch or read: the chart as wide as the screen allows, then
// the same controls in the same tab order at touch size, in one font large enough to read. A
// screen held upright gets the column, one held sideways the row. Which arrangement a screen
// gets, and at what scale, is decided here for every front-end that fits itself to a screen.
namespace form1_compact_layout {

using form1_layout::Control;
using form1_layout::Rect;

enum class Arrangement { Window, Column, Row };

// Where a control stands in a compact arrangement; an empty rectangle: not shown.
struct Placement {
    Control Id;
    Rect Bounds;
};

struct CompactLayout {
    Arrangement Kind;
    int Width;
    int Height;
    // In the order of Control, as the window's table.
    std::array<Placement, form1_layout::kControls.size()> Places;
};

// Every text of a compact arrangement, in pixels of the arrangement.
inline constexpr int kFontPixels = 20;
// The height of a control one touches.
inline constexpr int kRowHeight = 48;
// The least size, in pixels of the screen's, of a control one touches in a compact arrangement
// and of any control in the window as designed.
inline constexpr double kTouchTarget = 44;
inline constexpr double kSmallestTarget = 24;

// The panel's frame and caption would take a row of their own: the compact arrangements show
// the controls it holds without it.
// clang-format off
inline constexpr CompactLayout kColumn{Arrangement::Column, 360, 684, {{
    {Control::Panel1, {0, 0, 0, 0}},
    {Control::Button1, {6, 360, 171, 48}},
    {Control::Button2, {183, 360, 171, 48}},
    {Control::RadioButton1, {6, 414, 171, 48}},
    {Control::RadioButton2, {183, 414, 171, 48}},
    {Control::Label7, {6, 468, 136, 48}},
    {Control::Edit4, {148, 468, 96, 48}},
    {Control::Label3, {6, 522, 136, 48}},
    {Control::Edit5, {148, 522, 96, 48}},
    {Control::Label1, {6, 582, 348, 24}},
    {Control::Label6, {6, 606, 348, 24}},
    {Control::Label2, {6, 630, 348, 24}},
    {Control::Label8, {6, 654, 348, 24}},
    {Control::Image1, {265, 463, 89, 113}},
    {Control::Chart1, {6, 6, 348, 348}},
}}};

inline constexpr CompactLayout kRow{Arrangement::Row, 672, 330, {{
    {Control::Panel1, {0, 0, 0, 0}},
    {Control::Button1, {330, 6, 165, 48}},
    {Control::Button2, {501, 6, 165, 48}},
    {Control::RadioButton1, {330, 60, 165, 48}},
    {Control::RadioButton2, {501, 60, 165, 48}},
    {Control::Label7, {330, 114, 136, 48}},
    {Control::Edit4, {472, 114, 96, 48}},
    {Control::Label3, {330, 168, 136, 48}},
    {Control::Edit5, {472, 168, 96, 48}},
    {Control::Label1, {330, 228, 336, 24}},
    {Control::Label6, {330, 252, 336, 24}},
    {Control::Label2, {330, 276, 336, 24}},
    {Control::Label8, {330, 300, 336, 24}},
    {Control::Image1, {577, 109, 89, 113}},
    {Control::Chart1, {6, 6, 318, 318}},
}}};
// clang-format on

inline constexpr std::array<const CompactLayout*, 2> kCompactLayouts{&kColumn, &kRow};

// The compact arrangement of that kind (Column or Row).
const CompactLayout& CompactOf(Arrangement arrangement);

// A control's rectangle in an arrangement (the window's own, for Window).
Rect BoundsIn(Arrangement arrangement, Control control);

// A control's font size in pixels of an arrangement.
int FontPixelsIn(Arrangement arrangement, Control control);

// The width and height of an arrangement.
struct Size {
    int Width;
    int Height;
};
Size SizeOf(Arrangement arrangement);

// A screen's arrangement and the scale it is shown at (the screen's pixels per pixel of the
// arrangement).
struct Fit {
    Arrangement Kind = Arrangement::Window;
    double Scale = 1;
    friend bool operator==(const Fit&, const Fit&) = default;
};

// The arrangement for a screen of `width` x `height` pixels whose texts are never drawn smaller
// than `minimumFontPixels`: the window as designed, scaled to the largest size that shows it
// whole, while that leaves every control at least kSmallestTarget pixels and the window's
// texts their own size; otherwise the compact arrangement the screen shows largest, never so
// small that a control is less than kTouchTarget (a smaller screen scrolls).
Fit FitScreen(double width, double height, double minimumFontPixels);

}  // namespace form1_compact_layout
