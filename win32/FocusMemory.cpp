#include "FocusMemory.h"

bool FocusMemory::Handle(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            // Before the minimising starts, while the focus is still where the user left it.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                Remember();
            }
            return false;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                Remember();
                return false;
            }
            // Activated while still minimised: the focus comes back with the restoring.
            return HIWORD(wParam) == 0 && Restore();
        case WM_SETFOCUS:
            return Restore();
        default:
            return false;
    }
}

void FocusMemory::Remember() {
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) {
        control_ = focus;
    }
}

bool FocusMemory::Restore() {
    if (!control_ || IsIconic(window_) || !IsChild(window_, control_) ||
        !IsWindowVisible(control_) || !IsWindowEnabled(control_)) {
        return false;
    }
    if (GetFocus() != control_) {
        SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control_), TRUE);
    }
    return true;
}
