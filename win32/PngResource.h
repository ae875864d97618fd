#pragma once

#include <windows.h>

// A PNG stored among the program's resources (RCDATA `name`), decoded by the Windows Imaging
// Component into a 32-bit bitmap of its own size with premultiplied alpha, for AlphaBlend;
// null when it is missing or cannot be read. The picture is opaque, drawn on a plain
// background: that background, the colour of its top-left pixel wherever it reaches the
// picture's edge, becomes transparent, so that the window's face shows there whatever its
// colour.
HBITMAP LoadPngResource(HINSTANCE instance, const wchar_t* name);
