// Every text of the Windows window fits its control in every language, measured with GDI's
// own metrics (GetTextExtentPoint32W, the control's font) in the window as it is built: a
// button's text within its edges, a radio button's beside its check mark, a label's up to the
// next control on its rows or the panel's edge, the panel's caption inside its bevel, the
// chart's title within the chart. Runs under Wine with a display (languages_test.sh).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Form1Layout.h"
#include "Form1Texts.h"
#include "TextFitChecks.h"
#include "Unit1.h"
#include "WideText.h"

namespace {

namespace layout = form1_layout;
namespace texts = form1_texts;
using layout::Control;
using layout::ControlKind;
using text_fit::Reach;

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

// How far a text reaches in a control, and how far it may: a push button draws its text
// inside its 3-D edge and the focus rectangle within it; a radio button's text starts after
// the check mark and a gap of half a digit's width; a label, as wide as its text, reaches no
// further than the room TextRoom gives.
Reach Measure(HWND control, Control id, const std::string& caption) {
    const layout::Columns room = layout::TextRoom(id);
    const RECT placed = Placed(control);
    const int width = Extent(control, ToWide(caption));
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
        default:  // Edit4's number reads the same in every language
            return {};
    }
}

TEST(TextFit, EveryTextFitsItsControlInEveryLanguage) {
    for (const texts::LanguageCode& language : texts::kLanguages) {
        SCOPED_TRACE(std::string(language.Code));
        TForm1 form(GetModuleHandleW(nullptr), language.Id);
        text_fit::ExpectCaptionsFit(
            language.Id, [&form](Control id) { return ToUtf8(WindowText(form.Item(id))); },
            [&form](Control id, const std::string& text) {
                return Measure(form.Item(id), id, text);
            });
        text_fit::ExpectTitleWithinChart(form.Chart1, language.Id);
    }
}

}  // namespace
