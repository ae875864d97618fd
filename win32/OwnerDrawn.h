#pragma once

#include <windows.h>

#include <string>

// The controls the system has no kind for, painted into the owner-drawn statics that stand in
// for them. Each fills its whole rectangle with the window's face first.

// A panel: a raised one-pixel bevel and the caption centred on the top line inside it; its
// face is the window's.
void PaintPanel(HDC dc, const RECT& bounds, HFONT font, const std::wstring& caption);

// A picture (with premultiplied alpha) at its own size at the box's top-left corner, clipped
// by the box; the window's face shows beyond it and through its transparent pixels. Nothing
// but the face without a picture.
void PaintPicture(HDC dc, const RECT& bounds, HBITMAP picture);
