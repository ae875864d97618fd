#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Chart.h"

// Chart1 on Windows: a child window that paints the chart's frames with GDI into an
// off-screen bitmap and copies to the screen only what changed, so a tick never flickers.
// It tells the chart its size and how its text measures, and forwards the mouse and the
// keyboard focus to it.
class ChartWindow : private ChartSurface {
  public:
    static void RegisterClass(HINSTANCE instance);
    // A child of parent at the given rectangle, with the given extra window styles, painting
    // chart, which must outlive it.
    ChartWindow(HWND parent, int id, const RECT& rect, DWORD style, Chart& chart);
    ~ChartWindow();
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    HWND Handle() const { return window_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // ChartSurface.
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int LineHeight(const ChartFont& font) const override;
    int TextWidth(const ChartFont& font, const std::string& text) const override;
    HFONT FontFor(const ChartFont& font) const;

    // Takes the chart's new frame, if it has one, and marks where it differs for painting.
    void TakeFrame();
    void Paint(HDC target, HRGN update);
    void PaintItem(const FrameItem& item);
    void EnsureBuffer();

    HWND window_ = nullptr;
    Chart& chart_;
    int width_ = 0;
    int height_ = 0;
    HDC measure_ = nullptr;  // for text metrics, whether shown or not
    mutable std::vector<std::pair<ChartFont, HFONT>> fonts_;

    HDC buffer_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    RECT clip_{};  // bounds of the region being painted
};
