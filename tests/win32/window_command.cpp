// Does to a top-level window what the taskbar and the caption's buttons do, for the
// end-to-end test, which has no window manager to ask: minimise it, or restore it and bring
// it to the front.
// Usage: window_command CAPTION minimise|restore
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 ||
        (std::wcscmp(argv[2], L"minimise") != 0 && std::wcscmp(argv[2], L"restore") != 0)) {
        std::fputs("usage: window_command CAPTION minimise|restore\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fputs("window_command: no window with that caption\n", stderr);
        return 1;
    }
    if (std::wcscmp(argv[2], L"minimise") == 0) {
        SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return IsIconic(window) ? 0 : 1;
    }
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(window);
    return IsIconic(window) ? 1 : 0;
}
