#include <windows.h>
// After windows.h.
#include <conio.h>
#include <shellapi.h>

#include <cstdio>

#include "ProgramStart.h"
#include "Utf16Text.h"

namespace veldrana_sim {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        const std::wstring_view arg(wide[i]);
        args.push_back(utf16_text::ToUtf8(
            std::u16string(reinterpret_cast<const char16_t*>(arg.data()), arg.size())));
    }
    LocalFree(wide);
    return args;
}

namespace {

// Wine's console in a Unix terminal: its window is never shown, and the terminal, which the
// program does not own, stays after it.
bool WineInTerminal() {
    HWND window = GetConsoleWindow();
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine && (window == nullptr || !IsWindowVisible(window));
}

}  // namespace

void HoldOwnConsole() {
    // The console counts this program alone: nobody started it from a command prompt. Input
    // and output must be that console, or nobody would be there to read and press the key.
    DWORD processes[2];
    DWORD mode = 0;
    if (GetConsoleProcessList(processes, 2) != 1 || WineInTerminal() ||
        !GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) ||
        !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
        !GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
        return;
    }
    std::fputs("\nPress a key to close this window.", stderr);
    std::fflush(stderr);
    _getch();
}

}  // namespace veldrana_sim
