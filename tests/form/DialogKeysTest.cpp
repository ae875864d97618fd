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

}  // namespace
