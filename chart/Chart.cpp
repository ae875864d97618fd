#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr ChartColor kLightEdge = ChartColor::FromRgb(0xFFFFFF);
constexpr ChartColor kDarkEdge = ChartColor::FromRgb(0xA0A0A0);
constexpr ChartColor kFocusColor = kChartBlack;
constexpr ChartColor kRubberBandColor = kChartBlack;
// Space under the title band and under the subtitle band.
constexpr int kBandGap = 5;
// Far beyond any plot; keeps the pixel of a distant point a valid int while zoomed in.
constexpr double kFarPixel = 1 << 20;

int ToPixel(double v) {
    if (!(v > -kFarPixel)) {
        return -static_cast<int>(kFarPixel);
    }
    if (!(v < kFarPixel)) {
        return static_cast<int>(kFarPixel);
    }
    return static_cast<int>(std::lround(v));
}

// Where a value lies between an axis's two ends, as a share of the range (0 when empty).
double Fraction(double value, double minimum, double maximum) {
    const double range = maximum - minimum;
    return range == 0 ? 0 : (value - minimum) / range;
}

int CodePoints(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The font's character height in pixels; points at 96 pixels per inch.
int PixelHeight(const ChartFont& font) {
    return font.PixelSize > 0 ? font.PixelSize : (font.PointSize * 96 + 71) / 72;
}

// The next item of a frame being built, reusing what the previous frame left there.
FrameItem& NextItem(ChartFrame& frame, std::size_t& count, FrameItemKind kind, bool clip) {
    if (count == frame.Items.size()) {
        frame.Items.emplace_back();
    }
    FrameItem& item = frame.Items[count++];
    item.Kind = kind;
    item.ClipToPlot = clip;
    item.Color = {};
    item.Outline = {};
    item.Rect = {};
    item.From = {};
    item.To = {};
    item.Width = 1;
    item.Points.clear();
    item.Text.clear();
    item.Font.Family.clear();
    item.Font.PixelSize = 0;
    item.Font.PointSize = 0;
    return item;
}

void AddFill(ChartFrame& frame, std::size_t& count, ChartRect rect, ChartColor color) {
    FrameItem& item = NextItem(frame, count, FrameItemKind::Fill, false);
    item.Rect = rect;
    item.Color = color;
}

// The zoom rectangle's outline as the desktop strokes a rectangle with a dotted one-pixel
// pen: one pixel beyond the rectangle's right and bottom, clockwise from its top-left corner,
// one pixel on and two off. Every painter paints these pixels and no others.
void AppendRubberBandDots(const ChartRect& band, std::vector<ChartPoint>& out) {
    if (band.Empty()) {
        return;
    }
    const ChartRect r{band.Left, band.Top, band.Width + 1, band.Height + 1};
    constexpr int kPeriod = 3;
    int step = 0;
    const auto dot = [&](int x, int y) {
        if (step++ % kPeriod == 0) {
            out.push_back({x, y});
        }
    };
    for (int x = r.Left; x <= r.Right(); ++x) {
        dot(x, r.Top);
    }
    for (int y = r.Top + 1; y <= r.Bottom(); ++y) {
        dot(r.Right(), y);
    }
    for (int x = r.Right() - 1; x >= r.Left; --x) {
        dot(x, r.Bottom());
    }
    for (int y = r.Bottom() - 1; y > r.Top; --y) {
        dot(r.Left, y);
    }
}

// The outline of a rectangle as the desktop draws a focus rectangle: every other pixel,
// starting at its top-left corner, in one checkerboard, so that the dots alternate around
// the corners too. Every painter paints these pixels and no others.
void AppendFocusDots(const ChartRect& r, std::vector<ChartPoint>& out) {
    if (r.Empty()) {
        return;
    }
    const auto dot = [&](int x, int y) {
        if ((x - r.Left + y - r.Top) % 2 == 0) {
            out.push_back({x, y});
        }
    };
    for (int x = r.Left; x <= r.Right(); ++x) {
        dot(x, r.Top);
        if (r.Bottom() != r.Top) {
            dot(x, r.Bottom());
        }
    }
    for (int y = r.Top + 1; y < r.Bottom(); ++y) {
        dot(r.Left, y);
        if (r.Right() != r.Left) {
            dot(r.Right(), y);
        }
    }
}

}  // namespace

// --- ChartAxis ---

void ChartAxis::SetMinimum(double v) {
    if (v > maximum_) {
        throw ChartAxisError("axis minimum above its maximum");
    }
    minimum_ = v;
    viewed_ = false;
    chart_.Restructured();
}

void ChartAxis::SetMaximum(double v) {
    if (v < minimum_) {
        throw ChartAxisError("axis maximum below its minimum");
    }
    maximum_ = v;
    viewed_ = false;
    chart_.Restructured();
}

void ChartAxis::SetMinMax(double min, double max) {
    if (min > max) {
        throw ChartAxisError("axis minimum above its maximum");
    }
    if (min > maximum_) {
        SetMaximum(max);
        SetMinimum(min);
    } else {
        SetMinimum(min);
        SetMaximum(max);
    }
}

void ChartAxis::SetVisible(bool visible) {
    visible_ = visible;
    chart_.Restructured();
}

// --- LineSeries ---

int LineSeries::AddXY(double x, double y) {
    // Searching from the end finds the place at once while points come in ascending x.
    auto at = points_.end();
    while (at != points_.begin() && !(std::prev(at)->x <= x)) {
        --at;
    }
    at = points_.insert(at, Point{x, y});
    chart_.Restructured();
    return static_cast<int>(at - points_.begin());
}

void LineSeries::Clear() {
    points_.clear();
    chart_.Restructured();
}

void LineSeries::SetXValue(int i, double x) {
    points_.at(Index(i)).x = x;
    chart_.Changed();
}

void LineSeries::SetYValue(int i, double y) {
    points_.at(Index(i)).y = y;
    chart_.Changed();
}

void LineSeries::SetColor(ChartColor color) {
    color_ = color;
    chart_.Restructured();
}

void LineSeries::SetTitle(const std::string& title) {
    title_ = title;
    chart_.Restructured();
}

void LineSeries::SetLinePenWidth(int width) {
    linePenWidth_ = width;
    chart_.Restructured();
}

void LineSeries::SetLinePenVisible(bool visible) {
    linePenVisible_ = visible;
    chart_.Restructured();
}

void LineSeries::SetPointerStyle(PointerStyle style) {
    pointer_ = style;
    chart_.Restructured();
}

void LineSeries::SetPointerHorizSize(int size) {
    pointerHorizSize_ = size;
    chart_.Restructured();
}

void LineSeries::SetPointerVertSize(int size) {
    pointerVertSize_ = size;
    chart_.Restructured();
}

void LineSeries::SetPointerVisible(bool visible) {
    pointerVisible_ = visible;
    chart_.Restructured();
}

void LineSeries::SetShowInLegend(bool show) {
    showInLegend_ = show;
    chart_.Restructured();
}

// --- Chart ---

Chart::Chart()
    : leftAxis_(*this, 0, 1),
      bottomAxis_(*this, 0, 1),
      titleColor_(kChartBlue),
      titleFont_{"Arial", 11, 0},
      subtitleFont_{"Arial", 0, 8},
      subtitleColor_(kChartBlue),
      background_(kChartWhite),
      palette_(DefaultColorPalette()) {}

Chart::~Chart() = default;

std::vector<ChartColor> Chart::DefaultColorPalette() {
    return {ChartColor::FromRgb(0x4466A3), ChartColor::FromRgb(0xF39C35),
            ChartColor::FromRgb(0xF14C14), ChartColor::FromRgb(0x4E97A8),
            ChartColor::FromRgb(0x2B406B), ChartColor::FromRgb(0x1B9E77),
            ChartColor::FromRgb(0x7F3C8D), ChartColor::FromRgb(0xE6AB02),
            ChartColor::FromRgb(0x666666), ChartColor::FromRgb(0xA65628)};
}

LineSeries& Chart::AddSeries() {
    const ChartColor* color = nullptr;
    for (const ChartColor& candidate : palette_) {
        const bool taken = std::any_of(series_.begin(), series_.end(),
                                       [&](const auto& s) { return s->Color() == candidate; });
        if (!taken && candidate != background_) {
            color = &candidate;
            break;
        }
    }
    // Every palette colour in use: share them in turn.
    const ChartColor chosen = color != nullptr   ? *color
                              : palette_.empty() ? kChartBlack
                                                 : palette_[series_.size() % palette_.size()];
    series_.push_back(std::unique_ptr<LineSeries>(new LineSeries(*this, chosen)));
    Restructured();
    return *series_.back();
}

void Chart::SetTitleText(const std::string& text) {
    titleText_ = text;
    LayoutChanged();
}

void Chart::SetTitleColor(ChartColor color) {
    titleColor_ = color;
    Restructured();
}

void Chart::SetTitleFontHeight(int pixels) {
    titleFont_.PixelSize = pixels;
    LayoutChanged();
}

void Chart::SetSubtitleLines(const std::vector<std::string>& lines) {
    subtitleLines_ = lines;
    LayoutChanged();
}

void Chart::SetBackgroundColor(ChartColor color) {
    background_ = color;
    Restructured();
}

void Chart::SetBorderVisible(bool visible) {
    borderVisible_ = visible;
    LayoutChanged();
}

void Chart::SetPanelEdgeVisible(bool visible) {
    panelEdgeVisible_ = visible;
    LayoutChanged();
}

void Chart::SetColorPalette(const std::vector<ChartColor>& colors) {
    palette_ = colors;
}

void Chart::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    LayoutChanged();
}

void Chart::SetTextMetrics(const ChartTextMetrics* metrics) {
    metrics_ = metrics;
    LayoutChanged();
}

void Chart::SetSurface(const ChartSurface* surface) {
    surface_ = surface;
    metrics_ = surface;
    LayoutChanged();
}

int Chart::Width() const {
    return surface_ != nullptr ? surface_->Width() : width_;
}

int Chart::Height() const {
    return surface_ != nullptr ? surface_->Height() : height_;
}

void Chart::SetFocused(bool focused) {
    if (focused != focused_) {
        focused_ = focused;
        Changed();
    }
}

void Chart::SetChangedHandler(std::function<void()> handler) {
    changedHandler_ = std::move(handler);
}

void Chart::Changed() {
    if (!changed_) {
        changed_ = true;
        if (changedHandler_) {
            changedHandler_();
        }
    }
}

void Chart::Restructured() {
    restructured_ = true;
    Changed();
}

void Chart::LayoutChanged() {
    layoutValid_ = false;
    Restructured();
}

int Chart::LineHeight(const ChartFont& font) const {
    if (metrics_ != nullptr) {
        return metrics_->LineHeight(font);
    }
    return (PixelHeight(font) * 115 + 99) / 100;
}

int Chart::TextWidth(const ChartFont& font, const std::string& text) const {
    if (metrics_ != nullptr) {
        return metrics_->TextWidth(font, text);
    }
    return CodePoints(text) * PixelHeight(font) * 55 / 100;
}

const Chart::Layout& Chart::CurrentLayout() const {
    const int width = Width();
    const int height = Height();
    if (layoutValid_ && width == layoutWidth_ && height == layoutHeight_) {
        return layout_;
    }
    layoutWidth_ = width;
    layoutHeight_ = height;
    const int inset = (borderVisible_ ? 1 : 0) + (panelEdgeVisible_ ? 1 : 0);
    const int marginX = width * 3 / 100;
    const int marginY = height * 4 / 100;
    const ChartRect area{inset + marginX, inset + marginY, width - 2 * (inset + marginX),
                         height - 2 * (inset + marginY)};

    int top = area.Top;
    if (!titleText_.empty()) {
        layout_.titleWidth = TextWidth(titleFont_, titleText_);
        layout_.titleHeight = LineHeight(titleFont_);
        layout_.titleTopLeft = {area.Left + (area.Width - layout_.titleWidth) / 2, top};
        top += layout_.titleHeight + kBandGap;
    }
    layout_.subtitleLineHeight = LineHeight(subtitleFont_);
    if (!subtitleLines_.empty()) {
        const int bandHeight = static_cast<int>(subtitleLines_.size()) * layout_.subtitleLineHeight;
        layout_.subtitleBand = {area.Left, top, area.Width, bandHeight};
        top += bandHeight + kBandGap;
    }
    layout_.plot = {area.Left, top, area.Width, area.Bottom() - top + 1};
    layoutValid_ = true;
    return layout_;
}

ChartRect Chart::PlotRect() const {
    return CurrentLayout().plot;
}

namespace {

// From plane values to the pixels of a plot at a view, worked out once for many points.
class PixelMapping {
  public:
    PixelMapping(const ChartRect& plot, const ChartAxis& bottom, const ChartAxis& left)
        : plot_(plot),
          xMin_(bottom.ShownMinimum()),
          xMax_(bottom.ShownMaximum()),
          yMin_(left.ShownMinimum()),
          yMax_(left.ShownMaximum()) {}

    ChartPoint operator()(double x, double y) const {
        const double fx = Fraction(x, xMin_, xMax_);
        const double fy = Fraction(y, yMin_, yMax_);
        return {plot_.Left + ToPixel(fx * (plot_.Width - 1)),
                plot_.Bottom() - ToPixel(fy * (plot_.Height - 1))};
    }

  private:
    ChartRect plot_;
    double xMin_, xMax_, yMin_, yMax_;
};

}  // namespace

ChartPoint Chart::PixelOf(double x, double y) const {
    return PixelMapping(CurrentLayout().plot, bottomAxis_, leftAxis_)(x, y);
}

// --- The frame ---

std::vector<ChartRect> Chart::TakeFrame() {
    BuildFrame(next_);
    std::vector<ChartRect> dirty;
    if (restructured_) {
        if (!next_.Whole().Empty()) {
            dirty.push_back(next_.Whole());
        }
    } else {
        dirty = FrameDifference(frame_, next_);
    }
    std::swap(frame_, next_);
    changed_ = false;
    restructured_ = false;
    return dirty;
}

void Chart::BuildFrame(ChartFrame& frame) const {
    const Layout& layout = CurrentLayout();
    const int w = layoutWidth_;
    const int h = layoutHeight_;
    frame.Width = w;
    frame.Height = h;
    frame.Plot = layout.plot;
    std::size_t count = 0;

    AddFill(frame, count, {0, 0, w, h}, background_);
    int at = 0;
    if (borderVisible_) {
        AddFill(frame, count, {0, 0, w, 1}, kChartBlack);
        AddFill(frame, count, {0, h - 1, w, 1}, kChartBlack);
        AddFill(frame, count, {0, 0, 1, h}, kChartBlack);
        AddFill(frame, count, {w - 1, 0, 1, h}, kChartBlack);
        at = 1;
    }
    if (panelEdgeVisible_) {
        AddFill(frame, count, {at, at, w - 2 * at, 1}, kLightEdge);
        AddFill(frame, count, {at, at, 1, h - 2 * at}, kLightEdge);
        AddFill(frame, count, {at, h - 1 - at, w - 2 * at, 1}, kDarkEdge);
        AddFill(frame, count, {w - 1 - at, at, 1, h - 2 * at}, kDarkEdge);
    }

    if (!titleText_.empty()) {
        FrameItem& title = NextItem(frame, count, FrameItemKind::Text, false);
        title.Text = titleText_;
        title.Font = titleFont_;
        title.Color = titleColor_;
        title.From = layout.titleTopLeft;
        title.Rect = {layout.titleTopLeft.X, layout.titleTopLeft.Y, layout.titleWidth,
                      layout.titleHeight};
    }
    int lineTop = layout.subtitleBand.Top;
    for (const std::string& text : subtitleLines_) {
        if (!text.empty()) {
            const int textWidth = TextWidth(subtitleFont_, text);
            FrameItem& line = NextItem(frame, count, FrameItemKind::Text, false);
            line.Text = text;
            line.Font = subtitleFont_;
            line.Color = subtitleColor_;
            line.From = {layout.subtitleBand.Left + (layout.subtitleBand.Width - textWidth) / 2,
                         lineTop};
            line.Rect = {line.From.X, lineTop, textWidth, layout.subtitleLineHeight};
        }
        lineTop += layout.subtitleLineHeight;
    }

    if (!layout.plot.Empty()) {
        const PixelMapping toPixel(layout.plot, bottomAxis_, leftAxis_);
        for (const auto& s : series_) {
            const LineSeries& series = *s;
            const std::size_t n = series.points_.size();
            if (n == 0) {
                continue;
            }
            // A point's marker is painted when the series reaches the next point, so the
            // last point of two or more has none; a lone point still shows its marker.
            const std::size_t marked = n == 1 ? 1 : n - 1;
            const bool lines = series.LinePenVisible() && n > 1;
            const bool markers = series.PointerVisible();
            const auto pixel = [&](std::size_t i) {
                return toPixel(series.points_[i].x, series.points_[i].y);
            };

            if (series.Pointer() == PointerStyle::SmallDot && markers && !lines) {
                FrameItem& dots = NextItem(frame, count, FrameItemKind::Dots, true);
                dots.Color = series.Color();
                for (std::size_t i = 0; i < marked; ++i) {
                    dots.Points.push_back(pixel(i));
                }
                continue;
            }
            const int hs = std::max(0, series.PointerHorizSize());
            const int vs = std::max(0, series.PointerVertSize());
            ChartPoint p = pixel(0);
            for (std::size_t i = 0; i < marked; ++i) {
                const ChartPoint q = i + 1 < n ? pixel(i + 1) : p;
                if (lines && p != q) {
                    FrameItem& line = NextItem(frame, count, FrameItemKind::Line, true);
                    line.From = p;
                    line.To = q;
                    line.Width = std::max(1, series.LinePenWidth());
                    line.Color = series.Color();
                }
                if (markers) {
                    if (series.Pointer() == PointerStyle::SmallDot) {
                        FrameItem& dot = NextItem(frame, count, FrameItemKind::Dots, true);
                        dot.Color = series.Color();
                        dot.Points.push_back(p);
                    } else {
                        FrameItem& marker = NextItem(frame, count, FrameItemKind::Marker, true);
                        marker.Rect = {p.X - hs, p.Y - vs, 2 * hs + 1, 2 * vs + 1};
                        marker.Outline = kChartBlack;
                        marker.Color = series.Color();
                    }
                }
                p = q;
            }
        }
        if (dragButton_ == ChartButton::Left) {
            FrameItem& band = NextItem(frame, count, FrameItemKind::Dots, true);
            AppendRubberBandDots(ChartRect::Spanning(dragStart_, dragLast_), band.Points);
            band.Color = kRubberBandColor;
        }
    }

    if (focused_) {
        // Inside the border and the panel edge, one pixel clear of them, as a focused
        // control shows it.
        FrameItem& focus = NextItem(frame, count, FrameItemKind::Dots, false);
        AppendFocusDots(ChartRect{0, 0, w, h}.Adjusted(-(at + (panelEdgeVisible_ ? 1 : 0) + 1)),
                        focus.Points);
        focus.Color = kFocusColor;
    }
    frame.Items.resize(count);
}
