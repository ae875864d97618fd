#include <gtest/gtest.h>

#include "DialogKeys.h"

namespace {

using form1_layout::Control;

TEST(EnterButton, TheFocusedButtonElseTheDefaultOne) {
    struct Row {
        std::optional<Control> focus;
        Control clicked;
    };
    const Row rows[] = {
        {Control::Button1, Control::Button1},      {Control::Button2, Control::Button2},
        {Control::Edit4, Control::Button1},        {Control::Edit5, Control::Button1},
        {Control::RadioButton1, Control::Button1}, {Control::RadioButton2, Control::Button1},
        {Control::Chart1, Control::Button1},       {Control::Panel1, Control::Button1},
        {std::nullopt, Control::Button1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(EnterButton(row.focus), row.clicked)
            << (row.focus ? form1_layout::Entry(*row.focus).Name : "nothing");
    }
}

// The window's cycle: Button1, Edit4, Edit5, the selected radio button, Chart1, Button2.
TEST(NextTabStop, WalksTheStopsInOrderThroughTheSelectedRadioButtonAndWraps) {
    struct Row {
        std::optional<Control> focus;
        bool backward;
        Control selectedRadio;
        Control next;
    };
    const Row rows[] = {
        {Control::Button1, false, Control::RadioButton2, Control::Edit4},
        {Control::Edit5, false, Control::RadioButton2, Control::RadioButton2},
        {Control::Edit5, false, Control::RadioButton1, Control::RadioButton1},
        {Control::RadioButton1, false, Control::RadioButton1, Control::Chart1},
        {Control::Chart1, true, Control::RadioButton2, Control::RadioButton2},
        {Control::Button2, false, Control::RadioButton2, Control::Button1},
        {Control::Button1, true, Control::RadioButton2, Control::Button2},
        {std::nullopt, false, Control::RadioButton2, Control::Button1},
        {std::nullopt, true, Control::RadioButton2, Control::Button2},
        // From a control that is no stop: the first one, as from none.
        {Control::Label7, false, Control::RadioButton2, Control::Button1},
    };
    for (const Row& row : rows) {
        const auto selected = [&row](Control radio) { return radio == row.selectedRadio; };
        EXPECT_EQ(NextTabStop(row.focus, row.backward, selected), row.next)
            << (row.focus ? form1_layout::Entry(*row.focus).Name : "nothing")
            << (row.backward ? " backward" : "");
    }
}

}  // namespace
