#pragma once

#include <windows.h>

// The control of a window that had the focus when the window lost it (another window
// activated, the window minimised), so that the focus goes back there when the window is
// active again, as it does in a dialog. The default procedure of a dialog-kind window does
// this only for a focus it still finds on deactivation, and minimising can take the focus
// away first.
class FocusMemory {
  public:
    explicit FocusMemory(HWND window) : window_(window) {}

    // Watches the window's messages: true when it has dealt with the message, which then
    // needs no default processing.
    bool Handle(UINT message, WPARAM wParam);

  private:
    // Keeps the focused control, if it is one of the window's.
    void Remember();
    // Gives the kept control the focus as the dialog keys would (an edit box's text selected,
    // a push button the default one); false when none is kept or it cannot take the focus.
    bool Restore();

    HWND window_;
    HWND control_ = nullptr;
};
