#include "ChartWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "WideText.h"

namespace {

constexpr wchar_t kClassName[] = L"VeldranaChart";
// Posted when the chart has changed: the frame is taken after the handler that changed it.
constexpr UINT kFrameMessage = WM_APP + 1;

COLORREF ToColorRef(ChartColor c) {
    return RGB(c.Red, c.Green, c.Blue);
}

RECT ToRect(const ChartRect& r) {
    return {r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
}

bool HasFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The family asked for, else its first installed substitute (a Wine prefix has no Arial),
// rather than whatever the font mapper would pick.
std::wstring FaceFor(HDC dc, const std::string& family) {
    const std::wstring face = ToWide(family);
    if (HasFace(dc, face.c_str())) {
        return face;
    }
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        if (substitute.Family == family) {
            const std::wstring other = ToWide(std::string(substitute.Substitute));
            if (HasFace(dc, other.c_str())) {
                return other;
            }
        }
    }
    return face;
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

void ChartWindow::RegisterClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ChartWindow::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

ChartWindow::ChartWindow(HWND parent, int id, const RECT& rect, DWORD style, Chart& chart)
    : chart_(chart) {
    measure_ = CreateCompatibleDC(nullptr);
    window_ = CreateWindowExW(
        0, kClassName, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), this);
    if (!window_) {
        throw std::runtime_error("cannot create Chart1");
    }
    chart_.SetSurface(this);
    chart_.SetChangedHandler([this] {
        if (!held_) {
            PostMessageW(window_, kFrameMessage, 0, 0);
        }
    });
}

ChartWindow::~ChartWindow() {
    chart_.SetChangedHandler(nullptr);
    chart_.SetSurface(nullptr);
    if (window_) {
        DestroyWindow(window_);
    }
    if (buffer_) {
        SelectObject(buffer_, oldBitmap_);
        DeleteDC(buffer_);
        DeleteObject(bitmap_);
    }
    for (const auto& font : fonts_) {
        DeleteObject(font.second);
    }
    DeleteDC(measure_);
}

LRESULT CALLBACK ChartWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<ChartWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ChartWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ChartWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const ChartPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_SIZE:
            width_ = LOWORD(lParam);
            height_ = HIWORD(lParam);
            chart_.SurfaceChanged();
            TakeFrame();
            return 0;
        case kFrameMessage:
            TakeFrame();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every paint covers what it repaints
        case WM_PAINT: {
            TakeFrame();  // a change not yet taken is painted now, not one paint later
            HRGN update = CreateRectRgn(0, 0, 0, 0);
            GetUpdateRgn(window_, update, FALSE);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            Paint(dc, update);
            EndPaint(window_, &ps);
            DeleteObject(update);
            return 0;
        }
        case WM_SETFOCUS:
            chart_.SetFocused(true);
            return 0;
        case WM_KILLFOCUS:
            chart_.SetFocused(false);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetFocus(window_);  // a click gives a tab stop the focus, as with any control
            if (chart_.MousePress(
                    message == WM_LBUTTONDOWN ? ChartButton::Left : ChartButton::Right, at)) {
                SetCapture(window_);
            }
            return 0;
        case WM_MOUSEMOVE:
            chart_.MouseMove(at);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            chart_.MouseRelease(message == WM_LBUTTONUP ? ChartButton::Left : ChartButton::Right,
                                at);
            if (GetCapture() == window_) {
                ReleaseCapture();
            }
            return 0;
        case WM_MOUSEWHEEL:
            if (chart_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam))) {
                return 0;
            }
            break;
        case WM_NCDESTROY: {
            HWND window = window_;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

HFONT ChartWindow::FontFor(const ChartFont& font) const {
    for (const auto& known : fonts_) {
        if (known.first == font) {
            return known.second;
        }
    }
    // Heights in pixels: at 96 pixels per inch for a size in points, whatever the screen.
    const int height = font.PixelSize > 0 ? -font.PixelSize : -MulDiv(font.PointSize, 96, 72);
    HFONT made = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, FaceFor(measure_, font.Family).c_str());
    fonts_.emplace_back(font, made);
    return made;
}

int ChartWindow::LineHeight(const ChartFont& font) const {
    HGDIOBJ old = SelectObject(measure_, FontFor(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(measure_, &tm);
    SelectObject(measure_, old);
    return tm.tmHeight;
}

int ChartWindow::TextWidth(const ChartFont& font, const std::string& text) const {
    const std::wstring wide = ToWide(text);
    HGDIOBJ old = SelectObject(measure_, FontFor(font));
    SIZE size{};
    GetTextExtentPoint32W(measure_, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(measure_, old);
    return size.cx;
}

HRGN ChartWindow::TakeChangedRegion() {
    if (!window_ || !chart_.HasChanges()) {
        return nullptr;
    }
    HRGN changed = CreateRectRgn(0, 0, 0, 0);
    HRGN piece = CreateRectRgn(0, 0, 0, 0);
    for (const ChartRect& r : chart_.TakeFrame()) {
        SetRectRgn(piece, r.Left, r.Top, r.Left + r.Width, r.Top + r.Height);
        CombineRgn(changed, changed, piece, RGN_OR);
    }
    DeleteObject(piece);
    return changed;
}

void ChartWindow::TakeFrame() {
    // One region, one call: under Wine every invalidation is a round trip to its server.
    if (HRGN changed = TakeChangedRegion()) {
        InvalidateRgn(window_, changed, FALSE);
        DeleteObject(changed);
    }
}

void ChartWindow::PaintChanges() {
    held_ = false;
    HRGN changed = TakeChangedRegion();
    if (!changed) {
        return;
    }
    RECT bounds;
    if (GetRgnBox(changed, &bounds) == NULLREGION) {
        // A tick that moves the machine by less than a pixel changes no pixel.
        DeleteObject(changed);
        return;
    }
    // Straight to the screen: under Wine an invalidation and the WM_PAINT it brings (the
    // message, the update region, the caret hidden and shown) are each a round trip to its
    // server. The window's DC is clipped to what changed, so exactly those pixels are copied,
    // as a paint of that region would.
    HDC dc = GetDC(window_);
    SelectClipRgn(dc, changed);
    Paint(dc, changed);
    SelectClipRgn(dc, nullptr);
    ReleaseDC(window_, dc);
    DeleteObject(changed);
}

void ChartWindow::EnsureBuffer() {
    const int width = std::max(1, width_);
    const int height = std::max(1, height_);
    if (buffer_) {
        BITMAP bm{};
        GetObjectW(bitmap_, sizeof bm, &bm);
        if (bm.bmWidth == width && bm.bmHeight == height) {
            return;
        }
        SelectObject(buffer_, oldBitmap_);
        DeleteDC(buffer_);
        DeleteObject(bitmap_);
        buffer_ = nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    buffer_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(buffer_, bitmap_);
    bits_ = static_cast<std::uint32_t*>(bits);
}

void ChartWindow::Paint(HDC target, HRGN update) {
    EnsureBuffer();
    const ChartFrame& frame = chart_.Frame();
    GetRgnBox(update, &clip_);
    SelectClipRgn(buffer_, update);
    SetBkMode(buffer_, TRANSPARENT);
    const RECT plot = ToRect(frame.Plot);
    for (const FrameItem& item : frame.Items) {
        if (item.ClipToPlot) {
            SaveDC(buffer_);
            IntersectClipRect(buffer_, plot.left, plot.top, plot.right, plot.bottom);
            PaintItem(item);
            RestoreDC(buffer_, -1);
        } else {
            PaintItem(item);
        }
    }
    SelectClipRgn(buffer_, nullptr);
    GdiFlush();
    // The target is clipped to the update region: one copy of its bounds changes only that.
    BitBlt(target, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top,
           buffer_, clip_.left, clip_.top, SRCCOPY);
}

void ChartWindow::PaintItem(const FrameItem& item) {
    HDC dc = buffer_;
    switch (item.Kind) {
        case FrameItemKind::Fill:
            Fill(dc, ToRect(item.Rect), ToColorRef(item.Color));
            break;
        case FrameItemKind::Marker: {
            Fill(dc, ToRect(item.Rect), ToColorRef(item.Outline));
            if (const auto inside = MarkerInside(item.Rect)) {
                Fill(dc, ToRect(*inside), ToColorRef(item.Color));
            }
            break;
        }
        case FrameItemKind::Line: {
            LOGBRUSH brush{BS_SOLID, ToColorRef(item.Color), 0};
            HPEN pen =
                ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                             static_cast<DWORD>(std::max(1, item.Width)), &brush, 0, nullptr);
            HGDIOBJ old = SelectObject(dc, pen);
            MoveToEx(dc, item.From.X, item.From.Y, nullptr);
            LineTo(dc, item.To.X, item.To.Y);
            SelectObject(dc, old);
            DeleteObject(pen);
            break;
        }
        case FrameItemKind::Dots: {
            // Single pixels, straight into the bitmap once GDI has done its work, within the
            // region being painted (and the plot, for a clipped item).
            GdiFlush();
            RECT limit = clip_;
            if (item.ClipToPlot) {
                const RECT plot = ToRect(chart_.Frame().Plot);
                IntersectRect(&limit, &limit, &plot);
            }
            const std::uint32_t color = item.Color.Rgb();  // 0x00RRGGBB, as the DIB stores it
            for (const ChartPoint& p : item.Points) {
                if (p.X >= limit.left && p.X < limit.right && p.Y >= limit.top &&
                    p.Y < limit.bottom && p.X < width_ && p.Y < height_) {
                    bits_[static_cast<std::size_t>(p.Y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(p.X)] = color;
                }
            }
            break;
        }
        case FrameItemKind::Text: {
            const std::wstring text = ToWide(item.Text);
            HGDIOBJ old = SelectObject(dc, FontFor(item.Font));
            SetTextColor(dc, ToColorRef(item.Color));
            ExtTextOutW(dc, item.From.X, item.From.Y, 0, nullptr, text.c_str(),
                        static_cast<UINT>(text.size()), nullptr);
            SelectObject(dc, old);
            break;
        }
    }
}
