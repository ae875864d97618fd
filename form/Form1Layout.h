#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The main window as designed: every control's name, kind, rectangle, font, tab order and
// stacking, the window's caption and client size, its two fonts and the timer's interval.
// Every front-end creates its window from this table, so the numbers live here only; what each
// control says, in each language, is in the text table (Form1Texts.h).
namespace form1_layout {

// A rectangle in pixels from the top-left corner of the window's client area.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // The first column and row past the rectangle (a chart's ChartRect names its last ones).
    constexpr int ExclusiveRight() const { return Left + Width; }
    constexpr int ExclusiveBottom() const { return Top + Height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A font by face and character height in pixels (no internal leading); nothing rescales it.
struct FontEntry {
    std::string_view Face;
    int PixelHeight = 0;
};

enum class ControlKind { Panel, Button, RadioButton, Label, Edit, Image, Chart };
enum class FontRole { None, Window, Large };

// Names the controls, in the order of the table's rows.
enum class Control {
    Panel1,
    Button1,
    Button2,
    RadioButton1,
    RadioButton2,
    Label7,
    Edit4,
    Label3,
    Edit5,
    Label1,
    Label6,
    Label2,
    Label8,
    Image1,
    Chart1,
};

constexpr int kNone = -1;

struct ControlEntry {
    Control Id;
    std::string_view Name;
    ControlKind Kind;
    // A label's rectangle is that of its Portuguese text in the designer's Tahoma: a label
    // takes the place of its left and top and the size of the text it shows.
    Rect Bounds;
    FontRole Font;
    // The place in the tab order (kNone: none), and whether the control is a tab stop at all
    // (the panel has a place but is never one; a radio button is one only while selected).
    int TabOrder;
    bool TabStop;
    // Among the windowed controls, lowest first; kNone: drawn on the window's own surface,
    // beneath every windowed control.
    int Stacking;
    // The window's default button, which Enter clicks.
    bool Default = false;
};

inline constexpr std::string_view kCaption = "Veldrana";
inline constexpr int kClientWidth = 1234;
inline constexpr int kClientHeight = 749;
inline constexpr FontEntry kWindowFont{"Tahoma", 11};
inline constexpr FontEntry kLargeFont{"Tahoma", 16};
inline constexpr int kTimerInterval = 5;  // milliseconds

// In the order of Control: the operator's controls, the credit block, the chart.
// clang-format off
inline constexpr std::array<ControlEntry, 15> kControls{{
    // id, name, kind, {left, top, width, height}, font, tab order, tab stop, stacking,
    // default
    {Control::Panel1, "Panel1", ControlKind::Panel,
     {99, 88, 189, 300}, FontRole::Large, 7, false, 0},
    {Control::Button1, "Button1", ControlKind::Button,
     {120, 121, 98, 25}, FontRole::Large, 0, true, 2, true},
    {Control::Button2, "Button2", ControlKind::Button,
     {122, 177, 97, 25}, FontRole::Large, 6, true, 7},
    {Control::RadioButton1, "RadioButton1", ControlKind::RadioButton,
     {130, 237, 138, 25}, FontRole::Large, 3, true, 5},
    {Control::RadioButton2, "RadioButton2", ControlKind::RadioButton,
     {132, 268, 136, 25}, FontRole::Large, 4, true, 6},
    {Control::Label7, "Label7", ControlKind::Label,
     {129, 312, 89, 19}, FontRole::Large, kNone, false, kNone},
    {Control::Edit4, "Edit4", ControlKind::Edit,
     {224, 312, 48, 27}, FontRole::Large, 1, true, 3},
    {Control::Label3, "Label3", ControlKind::Label,
     {103, 412, 107, 19}, FontRole::Large, kNone, false, kNone},
    {Control::Edit5, "Edit5", ControlKind::Edit,
     {216, 410, 72, 27}, FontRole::Large, 2, true, 4},
    {Control::Label1, "Label1", ControlKind::Label,
     {59, 537, 299, 13}, FontRole::Window, kNone, false, kNone},
    {Control::Label6, "Label6", ControlKind::Label,
     {160, 565, 158, 13}, FontRole::Window, kNone, false, kNone},
    {Control::Label2, "Label2", ControlKind::Label,
     {160, 597, 188, 13}, FontRole::Window, kNone, false, kNone},
    {Control::Label8, "Label8", ControlKind::Label,
     {160, 630, 181, 13}, FontRole::Window, kNone, false, kNone},
    {Control::Image1, "Image1", ControlKind::Image,
     {48, 556, 89, 113}, FontRole::None, kNone, false, kNone},
    {Control::Chart1, "Chart1", ControlKind::Chart,
     {448, 32, 650, 650}, FontRole::None, 5, true, 1},
}};
// clang-format on

// The row of a control: the rows are in the order of Control.
constexpr const ControlEntry& Entry(Control control) {
    return kControls[static_cast<std::size_t>(control)];
}
static_assert([] {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (static_cast<std::size_t>(kControls[i].Id) != i) {
            return false;
        }
    }
    return true;
}());

// The control first in the tab order, which has the focus when the window first shows.
constexpr Control FirstTabStop() {
    const ControlEntry* first = nullptr;
    for (const ControlEntry& entry : kControls) {
        if (entry.TabStop && (first == nullptr || entry.TabOrder < first->TabOrder)) {
            first = &entry;
        }
    }
    return first->Id;
}

// The columns a control's text may take, from Left up to Right (exclusive), in the window's
// pixels. A button's, a radio button's, the chart's and an edit box's are its rectangle (what
// the front-end draws beside the text, a button's edge or a check mark, is its own to take
// off); the panel's caption stands inside its one-pixel bevel. A label is as wide as its text,
// so it may reach the nearest control to its right on its rows, the inner edge of the panel it
// lies in, or the window's edge: a translation must end there, the layout staying as designed.
struct Columns {
    int Left = 0;
    int Right = 0;
    constexpr int Width() const { return Right - Left; }
    friend constexpr bool operator==(const Columns&, const Columns&) = default;
};
Columns TextRoom(Control control);

// A label's height on a front-end that sizes it by the layout: the layout's, or down to
// `textBottom`, the row below the lowest pixel its text's letters reach (counted from the
// label's top), where that is lower. A label takes the size of the text it shows: a
// translation's descender (the j of "Porcentaje") reaches below the Portuguese text's box and
// must not be cut off; the designed texts keep the designed heights.
constexpr int LabelHeight(Control label, int textBottom) {
    return std::max(Entry(label).Bounds.Height, textBottom);
}

// The font of a role; FontRole::None is the window's font.
const FontEntry& FontOf(FontRole role);

// The credit lines, top to bottom.
inline constexpr std::array<Control, 4> kCreditLines{Control::Label1, Control::Label6,
                                                     Control::Label2, Control::Label8};

// The labels that name an edit box beside them: each label's text stands on the baseline of
// its box's text.
struct LabelBesideEdit {
    Control Label;
    Control Edit;
};
inline constexpr std::array<LabelBesideEdit, 2> kLabelsBesideEdits{{
    {Control::Label7, Control::Edit4},
    {Control::Label3, Control::Edit5},
}};

}  // namespace form1_layout
