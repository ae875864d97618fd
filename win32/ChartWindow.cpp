#include "ChartWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"VeldranaChart";
constexpr COLORREF kLightEdge = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDarkEdge = RGB(0xA0, 0xA0, 0xA0);
constexpr int kBandGap = 5;  // under the title band and under the subtitle band
constexpr int kMarker = 4;   // a square reaches this far out from its point's pixel
constexpr int kLineWidth = 3;
// Far beyond any plot; keeps the pixel of a distant point a valid int.
constexpr double kFarPixel = 1 << 20;

int ToPixel(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -kFarPixel, kFarPixel)));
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

// The chart's texts are in Arial. Where there is none (a Wine prefix has none), Liberation
// Sans, which has Arial's metrics and is what "Arial" becomes on Linux, rather than whatever
// the font mapper would pick.
const wchar_t* ArialFace(HWND window) {
    HDC dc = GetDC(window);
    const wchar_t* face =
        HasFace(dc, L"Arial") || !HasFace(dc, L"Liberation Sans") ? L"Arial" : L"Liberation Sans";
    ReleaseDC(window, dc);
    return face;
}

HFONT ArialFont(HWND window, int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, ArialFace(window));
}

void Fill(HDC dc, int left, int top, int width, int height, COLORREF color) {
    SetDCBrushColor(dc, color);
    const RECT r{left, top, left + width, top + height};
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

ChartWindow::ChartWindow(HWND parent, int id, const RECT& rect, DWORD style) {
    window_ = CreateWindowExW(
        0, kClassName, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), this);
    if (!window_) {
        throw std::runtime_error("cannot create Chart1");
    }
}

ChartWindow::~ChartWindow() {
    if (buffer_) {
        SelectObject(buffer_, oldBitmap_);
        DeleteDC(buffer_);
        DeleteObject(bitmap_);
    }
    if (titleFont_) {
        DeleteObject(titleFont_);
    }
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
    switch (message) {
        case WM_SIZE:
            width_ = LOWORD(lParam);
            height_ = HIWORD(lParam);
            Layout();
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every paint covers what it repaints
        case WM_PAINT: {
            // Only the update region is painted again and copied to the screen.
            HRGN update = CreateRectRgn(0, 0, 0, 0);
            GetUpdateRgn(window_, update, FALSE);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            Paint(dc, update);
            EndPaint(window_, &ps);
            DeleteObject(update);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetFocus(window_);  // a click gives a tab stop the focus, as with any control
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void ChartWindow::SetTitle(const std::wstring& text, COLORREF color, int pixels) {
    title_ = text;
    titleColor_ = color;
    if (titleFont_) {
        DeleteObject(titleFont_);
    }
    titleFont_ = ArialFont(window_, -pixels);
    Layout();
    InvalidateRect(window_, nullptr, FALSE);
}

void ChartWindow::SetLimits(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    InvalidateRect(window_, nullptr, FALSE);
}

void ChartWindow::Layout() {
    const int inset = 2;  // the black line and the panel edge
    const int marginX = width_ * 3 / 100;
    const int marginY = height_ * 4 / 100;
    RECT area{inset + marginX, inset + marginY, width_ - inset - marginX,
              height_ - inset - marginY};
    int top = area.top;
    HDC dc = GetDC(window_);
    if (!title_.empty() && titleFont_) {
        HGDIOBJ old = SelectObject(dc, titleFont_);
        SIZE size{};
        GetTextExtentPoint32W(dc, title_.c_str(), static_cast<int>(title_.size()), &size);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        titleAt_ = {area.left + (area.right - area.left - size.cx) / 2, top};
        top += tm.tmHeight + kBandGap;
    }
    // One empty subtitle line in Arial at 8 points.
    HFONT subtitle = ArialFont(window_, -MulDiv(8, 96, 72));
    HGDIOBJ old = SelectObject(dc, subtitle);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(subtitle);
    ReleaseDC(window_, dc);
    top += tm.tmHeight + kBandGap;
    plot_ = {area.left, top, area.right, area.bottom};
}

POINT ChartWindow::PixelOf(double x, double y) const {
    const double range = maximum_ - minimum_;
    const double fx = range == 0 ? 0 : (x - minimum_) / range;
    const double fy = range == 0 ? 0 : (y - minimum_) / range;
    return {plot_.left + ToPixel(fx * (plot_.right - plot_.left - 1)),
            plot_.bottom - 1 - ToPixel(fy * (plot_.bottom - plot_.top - 1))};
}

void ChartWindow::Changed() {
    // Only the series that moved need repainting, each at its old and its new place.
    shown_.resize(series_.size());
    for (std::size_t i = 0; i < series_.size(); ++i) {
        std::vector<POINT>& shown = shown_[i];
        const auto& points = series_[i].points;
        bool moved = shown.size() != points.size();
        RECT dirty;
        SetRectEmpty(&dirty);
        auto add = [&dirty](POINT q) {
            const RECT r{q.x - kMarker - 1, q.y - kMarker - 1, q.x + kMarker + 2,
                         q.y + kMarker + 2};
            UnionRect(&dirty, &dirty, &r);
        };
        for (POINT q : shown) {
            add(q);
        }
        shown.resize(points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            const POINT q = PixelOf(points[k].x, points[k].y);
            moved = moved || q.x != shown[k].x || q.y != shown[k].y;
            shown[k] = q;
            add(q);
        }
        if (moved) {
            InvalidateRect(window_, &dirty, FALSE);
        }
    }
}

void ChartWindow::EnsureBuffer() {
    if (buffer_) {
        BITMAP bm{};
        GetObjectW(bitmap_, sizeof bm, &bm);
        if (bm.bmWidth == width_ && bm.bmHeight == height_) {
            return;
        }
        SelectObject(buffer_, oldBitmap_);
        DeleteDC(buffer_);
        DeleteObject(bitmap_);
        buffer_ = nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(1, width_);
    info.bmiHeader.biHeight = -std::max(1, height_);  // top-down rows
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
    HDC dc = buffer_;
    SelectClipRgn(dc, update);

    const int w = width_;
    const int h = height_;
    Fill(dc, 0, 0, w, h, RGB(0xFF, 0xFF, 0xFF));
    // A black line along the edge, and inside it a raised panel edge.
    Fill(dc, 0, 0, w, 1, RGB(0, 0, 0));
    Fill(dc, 0, h - 1, w, 1, RGB(0, 0, 0));
    Fill(dc, 0, 0, 1, h, RGB(0, 0, 0));
    Fill(dc, w - 1, 0, 1, h, RGB(0, 0, 0));
    Fill(dc, 1, 1, w - 2, 1, kLightEdge);
    Fill(dc, 1, 1, 1, h - 2, kLightEdge);
    Fill(dc, 1, h - 2, w - 2, 1, kDarkEdge);
    Fill(dc, w - 2, 1, 1, h - 2, kDarkEdge);

    if (!title_.empty() && titleFont_) {
        HGDIOBJ old = SelectObject(dc, titleFont_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, titleColor_);
        ExtTextOutW(dc, titleAt_.x, titleAt_.y, 0, nullptr, title_.c_str(),
                    static_cast<UINT>(title_.size()), nullptr);
        SelectObject(dc, old);
    }

    if (!IsRectEmpty(&plot_)) {
        IntersectClipRect(dc, plot_.left, plot_.top, plot_.right, plot_.bottom);
        for (const Series& series : series_) {
            PaintSeries(series);
        }
    }
    SelectClipRgn(dc, nullptr);
    GdiFlush();
    // Rectangle by rectangle: two spans far apart cost two small copies, not one large one.
    const DWORD size = GetRegionData(update, 0, nullptr);
    regionData_.resize(size);
    auto* data = reinterpret_cast<RGNDATA*>(regionData_.data());
    if (size == 0 || GetRegionData(update, size, data) == 0) {
        return;
    }
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT& r = rects[i];
        BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, r.left, r.top,
               SRCCOPY);
    }
}

void ChartWindow::PaintSeries(const Series& series) {
    const std::size_t n = series.points.size();
    if (n == 0) {
        return;
    }
    pixels_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        pixels_[i] = PixelOf(series.points[i].x, series.points[i].y);
    }
    // A point's marker is painted when the series reaches the next point: the last of two
    // or more points has none.
    const std::size_t marked = n == 1 ? 1 : n - 1;
    HDC dc = buffer_;
    if (!series.squareMarker) {
        // Single pixels, written straight into the bitmap (GDI has flushed its work).
        GdiFlush();
        const std::uint32_t color = (GetRValue(series.color) << 16) |
                                    (GetGValue(series.color) << 8) | GetBValue(series.color);
        for (std::size_t i = 0; i < marked; ++i) {
            const POINT p = pixels_[i];
            if (p.x >= plot_.left && p.x < plot_.right && p.y >= plot_.top && p.y < plot_.bottom) {
                bits_[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(p.x)] = color;
            }
        }
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, kLineWidth, series.color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (std::size_t i = 0; i < marked; ++i) {
        const POINT p = pixels_[i];
        if (series.lines && n > 1) {
            const POINT q = pixels_[i + 1];
            if (p.x != q.x || p.y != q.y) {
                MoveToEx(dc, p.x, p.y, nullptr);
                LineTo(dc, q.x, q.y);
            }
        }
        Fill(dc, p.x - kMarker, p.y - kMarker, 2 * kMarker + 1, 2 * kMarker + 1, RGB(0, 0, 0));
        Fill(dc, p.x - kMarker + 1, p.y - kMarker + 1, 2 * kMarker - 1, 2 * kMarker - 1,
             series.color);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}
