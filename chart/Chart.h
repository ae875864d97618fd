#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChartFrame.h"
#include "ChartTypes.h"

class Chart;

// A limit that would put an axis's minimum above its maximum.
class ChartAxisError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The fixed value range of one chart direction. The chart never fits an axis to its data,
// and it draws no axis line, tick, label or grid: an axis only maps values to the plot.
//
// The limits are the program's. Zooming and scrolling with the mouse change what is shown
// (ShownMinimum/ShownMaximum) without touching them; setting a limit drops that axis's view
// back to the limits.
class ChartAxis {
  public:
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    // Throws ChartAxisError when v is above the current maximum.
    void SetMinimum(double v);
    // Throws ChartAxisError when v is below the current minimum.
    void SetMaximum(double v);
    // Sets both limits in whichever order the current ones allow; throws when min > max.
    void SetMinMax(double min, double max);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // The range on show: the limits, unless the view was zoomed or scrolled.
    double ShownMinimum() const { return viewed_ ? viewMinimum_ : minimum_; }
    double ShownMaximum() const { return viewed_ ? viewMaximum_ : maximum_; }
    bool Viewed() const { return viewed_; }

  private:
    friend class Chart;
    ChartAxis(Chart& chart, double minimum, double maximum)
        : chart_(chart), minimum_(minimum), maximum_(maximum) {}
    void ShowRange(double minimum, double maximum);
    void ShowLimits();

    Chart& chart_;
    double minimum_;
    double maximum_;
    bool visible_ = true;
    bool viewed_ = false;
    double viewMinimum_ = 0;
    double viewMaximum_ = 0;
};

enum class PointerStyle { Rectangle, SmallDot };

// An ordered list of (x, y) points drawn as a polyline with a marker per point.
//
// Points are kept in the order of their x as they are added: a new point goes right after
// the last point whose x is less than or equal to its own, so points of equal x keep the
// order they came in. Writing the x or y of a point changes it where it stands; the point
// keeps its index even when its x no longer fits the order.
class LineSeries {
  public:
    LineSeries(const LineSeries&) = delete;
    LineSeries& operator=(const LineSeries&) = delete;

    // Returns the index the point landed at.
    int AddXY(double x, double y);
    void Clear();
    int Count() const { return static_cast<int>(points_.size()); }
    // Indexes out of range throw std::out_of_range.
    double XValue(int i) const { return points_.at(Index(i)).x; }
    double YValue(int i) const { return points_.at(Index(i)).y; }
    void SetXValue(int i, double x);
    void SetYValue(int i, double y);

    ChartColor Color() const { return color_; }
    void SetColor(ChartColor color);
    // UTF-8.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    int LinePenWidth() const { return linePenWidth_; }
    void SetLinePenWidth(int width);
    bool LinePenVisible() const { return linePenVisible_; }
    void SetLinePenVisible(bool visible);

    PointerStyle Pointer() const { return pointer_; }
    void SetPointerStyle(PointerStyle style);
    // How far a rectangle marker reaches out from its point's pixel on each side.
    int PointerHorizSize() const { return pointerHorizSize_; }
    void SetPointerHorizSize(int size);
    int PointerVertSize() const { return pointerVertSize_; }
    void SetPointerVertSize(int size);
    bool PointerVisible() const { return pointerVisible_; }
    void SetPointerVisible(bool visible);

    // Recorded for the program; the chart draws no legend.
    bool ShowInLegend() const { return showInLegend_; }
    void SetShowInLegend(bool show);

  private:
    friend class Chart;
    struct Point {
        double x;
        double y;
    };
    LineSeries(Chart& chart, ChartColor color) : chart_(chart), color_(color) {}
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    Chart& chart_;
    std::vector<Point> points_;
    ChartColor color_;
    std::string title_;
    int linePenWidth_ = 1;
    bool linePenVisible_ = true;
    PointerStyle pointer_ = PointerStyle::Rectangle;
    int pointerHorizSize_ = 4;
    int pointerVertSize_ = 4;
    bool pointerVisible_ = true;
    bool showInLegend_ = false;
};

// A flat two-axis line chart: a title band, an optional subtitle band and one plot, with no
// window system of its own. A painter gives it its size and its text metrics, forwards the
// mouse and the keyboard focus, and paints the frames it builds.
//
// Every change only marks the chart as changed (the handler set with SetChangedHandler is
// told at the first change after the last frame was taken), so any number of changes cost
// one frame. A frame holds the whole picture: background, border and raised panel edge,
// title, then the series in list order (each line segment followed by the marker of the
// point it starts from; the last point of a series of two or more has no marker), then
// the rubber band while zooming and the focus outline (its dots) while focused.
//
// Mouse: a left drag from upper left to lower right, more than 16 pixels each way, zooms
// into the dragged rectangle, unless the view would become narrower than a few pixels of
// the axis limits; the same drag the other way shows the limits again; a right drag
// scrolls; the wheel scrolls up and down. A scrolled view stays within the limits widened by
// their own width on each side.
class Chart {
  public:
    Chart();
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // Adds a series at the end of the list, in the first palette colour that no other
    // series has and that differs from the background.
    LineSeries& AddSeries();
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    // Positions out of range throw std::out_of_range.
    LineSeries& Series(int position) { return *series_.at(static_cast<std::size_t>(position)); }
    const LineSeries& Series(int position) const {
        return *series_.at(static_cast<std::size_t>(position));
    }

    ChartAxis& LeftAxis() { return leftAxis_; }
    ChartAxis& BottomAxis() { return bottomAxis_; }
    const ChartAxis& LeftAxis() const { return leftAxis_; }
    const ChartAxis& BottomAxis() const { return bottomAxis_; }

    // One line of title, UTF-8; an empty text takes no room.
    const std::string& TitleText() const { return titleText_; }
    void SetTitleText(const std::string& text);
    ChartColor TitleColor() const { return titleColor_; }
    void SetTitleColor(ChartColor color);
    const ChartFont& TitleFont() const { return titleFont_; }
    // Character height in pixels (the em size, without internal leading).
    int TitleFontHeight() const { return titleFont_.PixelSize; }
    void SetTitleFontHeight(int pixels);

    // Lines under the title; each takes one line of the subtitle font even when empty.
    const std::vector<std::string>& SubtitleLines() const { return subtitleLines_; }
    void SetSubtitleLines(const std::vector<std::string>& lines);
    const ChartFont& SubtitleFont() const { return subtitleFont_; }

    ChartColor BackgroundColor() const { return background_; }
    void SetBackgroundColor(ChartColor color);
    // A 1-pixel black line along the outer edge.
    bool BorderVisible() const { return borderVisible_; }
    void SetBorderVisible(bool visible);
    // A raised 1-pixel panel edge inside the border.
    bool PanelEdgeVisible() const { return panelEdgeVisible_; }
    void SetPanelEdgeVisible(bool visible);

    // Colours handed to new series, in order.
    const std::vector<ChartColor>& ColorPalette() const { return palette_; }
    void SetColorPalette(const std::vector<ChartColor>& colors);
    static std::vector<ChartColor> DefaultColorPalette();

    // The painter's side: the size in pixels, how its text measures, whether it has the
    // keyboard focus. A surface, when set, gives the size and the metrics and is asked
    // again at every layout; without metrics the chart estimates text from the font size.
    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    void SetTextMetrics(const ChartTextMetrics* metrics);
    void SetSurface(const ChartSurface* surface);
    // The surface's size or its text changed: lay out and paint everything again.
    void SurfaceChanged() { LayoutChanged(); }
    bool Focused() const { return focused_; }
    void SetFocused(bool focused);

    // Where the series are drawn, and the pixel a plane point falls on at the current size
    // and view.
    ChartRect PlotRect() const;
    ChartPoint PixelOf(double x, double y) const;

    // Whether the mouse has zoomed or scrolled away from the axis limits; and back.
    bool ViewChanged() const { return leftAxis_.viewed_ || bottomAxis_.viewed_; }
    void RestoreView();
    // The narrowest view the mouse may zoom to, in pixels of the axis limits.
    static constexpr int kMinimumViewPixels = 4;

    // The mouse, in pixels of the chart. Each returns whether the chart used the event.
    bool MousePress(ChartButton button, ChartPoint at);
    bool MouseMove(ChartPoint at);
    bool MouseRelease(ChartButton button, ChartPoint at);
    // Wheel turns in eighths of a degree, as the desktop reports them (120 a notch).
    bool Wheel(int angleDelta);
    // A key, while the chart has the focus (see ChartKey); whether the chart used it.
    bool Key(ChartKey key);
    // Two fingers spread (factor above 1) or pinched around `centre`: the view zooms by the
    // factor around the point under it, no narrower than the mouse may zoom; zoomed out past
    // the limits it shows the limits.
    bool Pinch(ChartPoint centre, double factor);
    // The zoom rectangle while a left drag is under way.
    bool RubberBandVisible() const { return dragButton_ == ChartButton::Left; }

    // Told once when the chart changes after the last TakeFrame (or ever); the painter then
    // takes a frame when it suits it, usually on its next turn of the event loop.
    void SetChangedHandler(std::function<void()> handler);
    bool HasChanges() const { return changed_; }
    // Builds the picture of the current state and returns where it differs from the one
    // taken before (the whole chart after a change of settings, series or size).
    std::vector<ChartRect> TakeFrame();
    // The picture last taken.
    const ChartFrame& Frame() const { return frame_; }

  private:
    friend class ChartAxis;
    friend class LineSeries;

    struct Layout {
        ChartRect plot;
        ChartPoint titleTopLeft;
        int titleWidth = 0;
        int titleHeight = 0;
        ChartRect subtitleBand;
        int subtitleLineHeight = 0;
    };

    // A change of the picture's content, compared item by item with the last frame.
    void Changed();
    // A change of settings or of a series' points list: the whole chart is painted again.
    void Restructured();
    void LayoutChanged();
    const Layout& CurrentLayout() const;
    int LineHeight(const ChartFont& font) const;
    int TextWidth(const ChartFont& font, const std::string& text) const;
    double ValueAtPixelX(int px) const;
    double ValueAtPixelY(int py) const;
    void Scroll(int dx, int dy);
    void Zoom(ChartPoint from, ChartPoint to);
    void ZoomAround(ChartPoint centre, double factor);
    void BuildFrame(ChartFrame& frame) const;

    std::vector<std::unique_ptr<LineSeries>> series_;
    ChartAxis leftAxis_;
    ChartAxis bottomAxis_;

    std::string titleText_;
    ChartColor titleColor_;
    ChartFont titleFont_;
    std::vector<std::string> subtitleLines_;
    ChartFont subtitleFont_;
    ChartColor subtitleColor_;
    ChartColor background_;
    bool borderVisible_ = true;
    bool panelEdgeVisible_ = true;
    std::vector<ChartColor> palette_;

    int width_ = 400;
    int height_ = 300;
    const ChartTextMetrics* metrics_ = nullptr;
    const ChartSurface* surface_ = nullptr;
    bool focused_ = false;

    mutable Layout layout_;
    mutable bool layoutValid_ = false;
    mutable int layoutWidth_ = 0;
    mutable int layoutHeight_ = 0;

    ChartButton dragButton_ = ChartButton::None;
    ChartPoint dragStart_;
    ChartPoint dragLast_;

    std::function<void()> changedHandler_;
    bool changed_ = true;
    bool restructured_ = true;
    ChartFrame frame_;
    ChartFrame next_;  // built into, then swapped with frame_: no allocation per frame
};
