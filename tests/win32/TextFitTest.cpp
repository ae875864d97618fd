// Every text of the Windows window fits its control in every language, measured with GDI's
// own metrics (GetTextExtentPoint32W, the control's font) in the window as it is built: a
// button's text within its edges, a radio button's beside its check mark, a label's up to the
// next control on its rows or the panel's edge, the panel's caption inside its bevel, the
// chart's title within the chart. Runs under Wine with a display (languages_test.sh).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Form1Layout.h"
#include "Form1Texts.h"
#include "Unit1.h"
#include "WideText.h"

namespace {

namespace layout = form1_layout;
namespace texts = form1_texts;
using layout::ControlKind;

std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The width of `text` in the control's own font.
int Extent(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// A control's rectangle in its window's client pixels.
RECT Placed(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// How far a text reaches in a control, and how far it may: a button's text width against the
// room within its edges, a radio button's or a label's last column against the room TextRoom
// gives. A push button draws its text inside its 3-D edge and the focus rectangle within it;
// a radio button's text starts after the check mark and a gap of half a digit's width.
struct Reach {
    int Used = 0;
    int Limit = 0;
};

Reach Measure(HWND control, form1_layout::Control id, const std::wstring& text) {
    const layout::Columns room = layout::TextRoom(id);
    const RECT placed = Placed(control);
    const int width = Extent(control, text);
    switch (layout::Entry(id).Kind) {
        case ControlKind::Button:
            return {width, placed.right - placed.left - 2 * (GetSystemMetrics(SM_CXEDGE) + 1)};
        case ControlKind::RadioButton:
            return {
                placed.left + GetSystemMetrics(SM_CXMENUCHECK) + Extent(control, L"0") / 2 + width,
                room.Right};
        case ControlKind::Label:
            return {placed.left + width, room.Right};
        case ControlKind::Panel:
            return {width, room.Width()};
        case ControlKind::Edit:
        case ControlKind::Image:
        case ControlKind::Chart:
            break;
    }
    return {};
}

// The Portuguese texts are the layout as designed: whatever they take on this front-end is
// never too much, and a translation may take as much.
TEST(TextFit, EveryTextFitsItsControlInEveryLanguage) {
    for (const texts::LanguageCode& language : texts::kLanguages) {
        SCOPED_TRACE(std::string(language.Code));
        TForm1 form(GetModuleHandleW(nullptr), language.Id);
        for (const texts::CaptionRow& row : texts::kCaptions) {
            const std::string caption(texts::Caption(row.Id, language.Id));
            SCOPED_TRACE(std::string(layout::Entry(row.Id).Name) + " \"" + caption + "\"");
            const std::wstring text = ToWide(caption);
            HWND control = form.Item(row.Id);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(WindowText(control), text);
            const Reach reach = Measure(control, row.Id, text);
            const Reach designed =
                Measure(control, row.Id, ToWide(std::string(texts::Caption(row.Id))));
            EXPECT_LE(reach.Used, std::max(reach.Limit, designed.Used));
            if (layout::Entry(row.Id).Kind == ControlKind::Label) {
                // The label's own window, as wide as its text, reaches no further.
                EXPECT_LE(Placed(control).right, std::max(reach.Limit, designed.Used));
            }
        }
        // The title, as wide as the chart measured it with GDI, lies within the chart.
        const std::string title(texts::Text(texts::Phrase::Chart1Title, language.Id));
        form.Chart1.TakeFrame();
        const ChartFrame& frame = form.Chart1.Frame();
        const FrameItem* shown = nullptr;
        for (const FrameItem& item : frame.Items) {
            if (item.Kind == FrameItemKind::Text && item.Text == title) {
                shown = &item;
            }
        }
        ASSERT_NE(shown, nullptr) << "no title " << title;
        EXPECT_GT(shown->Rect.Width, 0);
        EXPECT_GE(shown->Rect.Left, 0);
        EXPECT_LE(shown->Rect.Left + shown->Rect.Width, frame.Width);
    }
}

}  // namespace
