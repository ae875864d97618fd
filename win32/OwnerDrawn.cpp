#include "OwnerDrawn.h"

#include <algorithm>

void PaintPanel(HDC dc, const RECT& bounds, HFONT font, const std::wstring& caption) {
    RECT r = bounds;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, caption.c_str(), -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void PaintPicture(HDC dc, const RECT& bounds, HBITMAP picture) {
    FillRect(dc, &bounds, GetSysColorBrush(COLOR_BTNFACE));
    if (!picture) {
        return;
    }
    BITMAP bm{};
    GetObjectW(picture, sizeof bm, &bm);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture);
    // Over the face just filled: where the picture is transparent, the face shows.
    const LONG width = std::min<LONG>(bm.bmWidth, bounds.right - bounds.left);
    const LONG height = std::min<LONG>(bm.bmHeight, bounds.bottom - bounds.top);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, bounds.left, bounds.top, width, height, source, 0, 0, width, height, blend);
    SelectObject(source, old);
    DeleteDC(source);
}
