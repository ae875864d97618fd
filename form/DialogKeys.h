#pragma once

#include <functional>
#include <optional>

#include "Form1Layout.h"

// The window's dialog keys, whatever draws it. Enter clicks the button that has the focus, and
// the window's default button while the focus is anywhere else (the edit boxes, the radio
// buttons and the chart make no use of Enter themselves); the button Enter would click is the
// one that shows the default-button emphasis. No button cancels: Escape clicks nothing.

// The button Enter clicks, and that shows the emphasis, while `focus` has the focus (none:
// no control of the window has it).
form1_layout::Control EnterButton(std::optional<form1_layout::Control> focus);

// Where Tab (Shift+Tab: `backward`) takes the focus from `focus`, for a window whose platform
// walks no tab order of its own: the next tab stop in the table's order, wrapping around at
// either end, a radio button only while it is selected (`selected`); from none of the
// window's controls, the first stop (the last, backward).
form1_layout::Control NextTabStop(std::optional<form1_layout::Control> focus, bool backward,
                                  const std::function<bool(form1_layout::Control)>& selected);
