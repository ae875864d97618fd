#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "ApplicationTitle.h"
#include "LanguageChoice.h"
#include "Unit1.h"
#include "WideText.h"

namespace {

// The command line without the program's name, in UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words != nullptr && i < count; ++i) {
        arguments.push_back(ToUtf8(words[i]));
    }
    LocalFree(words);
    return arguments;
}

std::optional<std::string> LanguageVariable() {
    const std::wstring name = ToWide(kLanguageVariable);
    const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
    return ToUtf8(value);
}

}  // namespace

// The Windows program: the main window and its message loop. The dialog manager sees every
// message first, for Tab, Shift+Tab, Enter and the arrows in the radio group.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // A window program has no console to write to: the usage, or the one line that refuses
    // the command line, is shown in a message box titled as the program's other box, and a
    // refusal ends the program with status 2, as on Linux.
    const LanguageChoice choice =
        ChooseLanguage(Arguments(), LanguageVariable(), OtherArguments::Refuse);
    if (choice.What != LanguageChoice::Action::Run) {
        const bool help = choice.What == LanguageChoice::Action::Help;
        MessageBoxW(nullptr, ToWide(choice.Message).c_str(),
                    ToWide(DefaultApplicationTitle(ToUtf8(ModulePath()))).c_str(),
                    MB_OK | (help ? MB_ICONINFORMATION : MB_ICONERROR));
        return choice.ExitStatus();
    }
    TForm1 Form1(instance, choice.Language);
    Form1.Show(showCommand);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(Form1.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
