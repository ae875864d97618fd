#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Chart1 on Windows: a child window that paints the chart with GDI into an off-screen bitmap
// and copies the changed part to the screen, so a tick never flickers.
class ChartWindow {
  public:
    struct Series {
        struct Point {
            double x;
            double y;
        };
        std::vector<Point> points;
        COLORREF color = RGB(0, 0, 0);
        bool lines = true;         // a 3-pixel line from each point to the next
        bool squareMarker = true;  // 9 x 9 outlined square, else a single-pixel dot
    };

    static void RegisterClass(HINSTANCE instance);
    // A child of parent at the given rectangle, with the given extra window styles.
    ChartWindow(HWND parent, int id, const RECT& rect, DWORD style);
    ~ChartWindow();
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    HWND Handle() const { return window_; }

    void SetTitle(const std::wstring& text, COLORREF color, int pixels);
    void SetLimits(double minimum, double maximum);
    std::vector<Series>& SeriesList() { return series_; }
    // Marks the chart for one later repaint of everything the series changed.
    void Changed();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();
    POINT PixelOf(double x, double y) const;
    void Paint(HDC target, HRGN update);
    void PaintSeries(const Series& series);
    void EnsureBuffer();

    HWND window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<Series> series_;
    std::wstring title_;
    COLORREF titleColor_ = RGB(0, 0, 255);
    HFONT titleFont_ = nullptr;
    double minimum_ = -1;
    double maximum_ = 1;
    RECT plot_{};
    POINT titleAt_{};

    HDC buffer_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    std::vector<POINT> pixels_;
    std::vector<std::vector<POINT>> shown_;  // each series' pixels when last marked
    std::vector<BYTE> regionData_;
};
