#include <windows.h>

#include "Unit1.h"

// The Windows program: the main window and its message loop. The dialog manager sees every
// message first, for Tab, Shift+Tab, Enter and the arrows in the radio group.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    TForm1 Form1(instance);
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
