// Does to a top-level window what the taskbar and the caption's buttons do, for the
// end-to-end tests, which have no window manager to ask: minimise it, or restore it and bring
// it to the front; or prints the texts its controls show, for what a screenshot cannot be
// asked (the window's caption first, then each control's text, one a line, in UTF-8).
// Usage: window_command CAPTION minimise|restore|texts
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void PrintText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes,
                        nullptr, nullptr);
    std::printf("%s\n", utf8.c_str());
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    if (IsWindowVisible(child)) {
        PrintText(child);
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc == 3 ? argv[2] : L"";
    if (command != L"minimise" && command != L"restore" && command != L"texts") {
        std::fputs("usage: window_command CAPTION minimise|restore|texts\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fputs("window_command: no window with that caption\n", stderr);
        return 1;
    }
    if (command == L"texts") {
        PrintText(window);
        EnumChildWindows(window, PrintChild, 0);
        return 0;
    }
    if (command == L"minimise") {
        SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return IsIconic(window) ? 0 : 1;
    }
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(window);
    return IsIconic(window) ? 1 : 0;
}
