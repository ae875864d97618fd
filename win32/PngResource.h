#pragma once

#include <windows.h>

// A PNG stored among the program's resources (RCDATA `name`), decoded by the Windows Imaging
// Component into a 32-bit bitmap of its own size; null when it is missing or cannot be read.
HBITMAP LoadPngResource(HINSTANCE instance, const wchar_t* name);
