#include "Chart.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kLightEdge = 0xFFFFFF;
constexpr QRgb kDarkEdge = 0xA0A0A0;
// Space under the title band and under the subtitle band.
constexpr int kBandGap = 5;
// A left drag must exceed this many pixels each way to zoom or to restore.
constexpr int kZoomThreshold = 16;
// One wheel notch scrolls a tenth of the plot's height.
constexpr double kWheelStep = 0.1;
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

}  // namespace

// --- ChartAxis ---

void ChartAxis::SetMinimum(double v) {
    if (v > maximum_) {
        throw ChartAxisError("axis minimum above its maximum");
    }
    minimum_ = v;
    ShowLimits();
}

void ChartAxis::SetMaximum(double v) {
    if (v < minimum_) {
        throw ChartAxisError("axis maximum below its minimum");
    }
    maximum_ = v;
    ShowLimits();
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
    chart_.Changed();
}

void ChartAxis::ShowRange(double minimum, double maximum) {
    viewed_ = true;
    viewMinimum_ = minimum;
    viewMaximum_ = maximum;
    chart_.Changed();
}

void ChartAxis::ShowLimits() {
    viewed_ = false;
    chart_.Changed();
}

// --- LineSeries ---

LineSeries::LineSeries(Chart& chart, QColor color) : chart_(chart), color_(color) {
    PensChanged();
}

void LineSeries::PensChanged() {
    // Round ends, as wide pens have on the desktop.
    linePen_ = QPen(color_, std::max(1, linePenWidth_), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    dotPen_ = QPen(color_, 1);
}

int LineSeries::AddXY(double x, double y) {
    // Searching from the end finds the place at once while points come in ascending x.
    auto at = points_.end();
    while (at != points_.begin() && !(std::prev(at)->x <= x)) {
        --at;
    }
    at = points_.insert(at, Point{x, y});
    Changed();
    return static_cast<int>(at - points_.begin());
}

void LineSeries::Clear() {
    points_.clear();
    Changed();
}

void LineSeries::SetXValue(int i, double x) {
    points_.at(Index(i)).x = x;
    Changed();
}

void LineSeries::SetYValue(int i, double y) {
    points_.at(Index(i)).y = y;
    Changed();
}

void LineSeries::SetColor(QColor color) {
    color_ = color;
    PensChanged();
    Changed();
}

void LineSeries::SetTitle(const QString& title) {
    title_ = title;
    Changed();
}

void LineSeries::SetLinePenWidth(int width) {
    linePenWidth_ = width;
    PensChanged();
    Changed();
}

void LineSeries::SetLinePenVisible(bool visible) {
    linePenVisible_ = visible;
    Changed();
}

void LineSeries::SetPointerStyle(PointerStyle style) {
    pointer_ = style;
    Changed();
}

void LineSeries::SetPointerHorizSize(int size) {
    pointerHorizSize_ = size;
    Changed();
}

void LineSeries::SetPointerVertSize(int size) {
    pointerVertSize_ = size;
    Changed();
}

void LineSeries::SetPointerVisible(bool visible) {
    pointerVisible_ = visible;
    Changed();
}

void LineSeries::SetShowInLegend(bool show) {
    showInLegend_ = show;
    Changed();
}

void LineSeries::Changed() {
    chart_.Changed();
}

// --- Chart ---

Chart::Chart(QWidget* parent)
    : QWidget(parent),
      leftAxis_(*this, 0, 1),
      bottomAxis_(*this, 0, 1),
      titleColor_(Qt::blue),
      titleFont_(QStringLiteral("Arial")),
      subtitleFont_(QStringLiteral("Arial"), 8),
      subtitleColor_(Qt::blue),
      background_(Qt::white),
      palette_(DefaultColorPalette()) {
    titleFont_.setPixelSize(11);
    titleStatic_.setTextFormat(Qt::PlainText);
    titleStatic_.setPerformanceHint(QStaticText::AggressiveCaching);
    // Every paint covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Chart::~Chart() = default;

QList<QColor> Chart::DefaultColorPalette() {
    return {QColor(0x44, 0x66, 0xA3), QColor(0xF3, 0x9C, 0x35), QColor(0xF1, 0x4C, 0x14),
            QColor(0x4E, 0x97, 0xA8), QColor(0x2B, 0x40, 0x6B), QColor(0x1B, 0x9E, 0x77),
            QColor(0x7F, 0x3C, 0x8D), QColor(0xE6, 0xAB, 0x02), QColor(0x66, 0x66, 0x66),
            QColor(0xA6, 0x56, 0x28)};
}

LineSeries& Chart::AddSeries() {
    QColor color;
    for (const QColor& candidate : palette_) {
        const bool taken = std::any_of(series_.begin(), series_.end(),
                                       [&](const auto& s) { return s->Color() == candidate; });
        if (!taken && candidate != background_) {
            color = candidate;
            break;
        }
    }
    if (!color.isValid()) {
        // Every palette colour is in use: share them in turn.
        color = palette_.isEmpty() ? QColor(Qt::black) : palette_[SeriesCount() % palette_.size()];
    }
    series_.push_back(std::unique_ptr<LineSeries>(new LineSeries(*this, color)));
    Changed();
    return *series_.back();
}

void Chart::SetTitleText(const QString& text) {
    titleText_ = text;
    titleStatic_.setText(text);
    LayoutChanged();
}

void Chart::SetTitleColor(QColor color) {
    titleColor_ = color;
    Changed();
}

void Chart::SetTitleFontHeight(int pixels) {
    titleFont_.setPixelSize(pixels);
    LayoutChanged();
}

void Chart::SetSubtitleLines(const QStringList& lines) {
    subtitleLines_ = lines;
    LayoutChanged();
}

void Chart::SetBackgroundColor(QColor color) {
    background_ = color;
    Changed();
}

void Chart::SetBorderVisible(bool visible) {
    borderVisible_ = visible;
    LayoutChanged();
}

void Chart::SetPanelEdgeVisible(bool visible) {
    panelEdgeVisible_ = visible;
    LayoutChanged();
}

void Chart::SetColorPalette(const QList<QColor>& colors) {
    palette_ = colors;
}

void Chart::LayoutChanged() {
    layoutValid_ = false;
    update();
}

const Chart::Layout& Chart::CurrentLayout() const {
    if (layoutValid_) {
        return layout_;
    }
    const int inset = (borderVisible_ ? 1 : 0) + (panelEdgeVisible_ ? 1 : 0);
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    const int marginX = width() * 3 / 100;
    const int marginY = height() * 4 / 100;
    const QRect area = inner.adjusted(marginX, marginY, -marginX, -marginY);

    int top = area.top();
    if (!titleText_.isEmpty()) {
        const QFontMetrics metrics(titleFont_, this);
        const int textWidth = metrics.horizontalAdvance(titleText_);
        layout_.titleTopLeft = QPoint(area.left() + (area.width() - textWidth) / 2, top);
        top += metrics.height() + kBandGap;
    }
    layout_.subtitleLineHeight = QFontMetrics(subtitleFont_, this).height();
    if (!subtitleLines_.isEmpty()) {
        const int bandHeight = static_cast<int>(subtitleLines_.size()) * layout_.subtitleLineHeight;
        layout_.subtitleBand = QRect(area.left(), top, area.width(), bandHeight);
        top += bandHeight + kBandGap;
    }
    layout_.plot = QRect(QPoint(area.left(), top), area.bottomRight());
    layoutValid_ = true;
    return layout_;
}

QRect Chart::PlotRect() const {
    return CurrentLayout().plot;
}

QPoint Chart::PixelOf(double x, double y) const {
    const QRect& plot = CurrentLayout().plot;
    const double fx = Fraction(x, bottomAxis_.ShownMinimum(), bottomAxis_.ShownMaximum());
    const double fy = Fraction(y, leftAxis_.ShownMinimum(), leftAxis_.ShownMaximum());
    return {plot.left() + ToPixel(fx * (plot.width() - 1)),
            plot.bottom() - ToPixel(fy * (plot.height() - 1))};
}

double Chart::ValueAtPixelX(int px) const {
    const QRect& plot = CurrentLayout().plot;
    const double min = bottomAxis_.ShownMinimum();
    const double max = bottomAxis_.ShownMaximum();
    return min + (max - min) * (px - plot.left()) / std::max(1, plot.width() - 1);
}

double Chart::ValueAtPixelY(int py) const {
    const QRect& plot = CurrentLayout().plot;
    const double min = leftAxis_.ShownMinimum();
    const double max = leftAxis_.ShownMaximum();
    return min + (max - min) * (plot.bottom() - py) / std::max(1, plot.height() - 1);
}

void Chart::RestoreView() {
    leftAxis_.ShowLimits();
    bottomAxis_.ShowLimits();
}

void Chart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void Chart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutChanged();
}

void Chart::Paint(QPainter& painter) {
    const Layout& layout = CurrentLayout();
    // Whole pixels: every line, marker and dot lands exactly on the pixels it names.
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintFrame(painter);

    if (!titleText_.isEmpty()) {
        painter.setFont(titleFont_);
        painter.setPen(titleColor_);
        painter.drawStaticText(layout.titleTopLeft, titleStatic_);
    }
    if (!subtitleLines_.isEmpty()) {
        painter.setFont(subtitleFont_);
        painter.setPen(subtitleColor_);
        QRect line(layout.subtitleBand.topLeft(),
                   QSize(layout.subtitleBand.width(), layout.subtitleLineHeight));
        for (const QString& text : subtitleLines_) {
            if (!text.isEmpty()) {
                painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
            }
            line.translate(0, layout.subtitleLineHeight);
        }
    }

    if (layout.plot.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(layout.plot);
    for (const auto& series : series_) {
        PaintSeries(painter, *series);
    }
    if (dragButton_ == Qt::LeftButton) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(dragStart_, dragLast_).normalized());
    }
    painter.restore();
}

void Chart::PaintFrame(QPainter& painter) {
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, background_);
    int at = 0;
    if (borderVisible_) {
        const QColor black(Qt::black);
        painter.fillRect(0, 0, w, 1, black);
        painter.fillRect(0, h - 1, w, 1, black);
        painter.fillRect(0, 0, 1, h, black);
        painter.fillRect(w - 1, 0, 1, h, black);
        at = 1;
    }
    if (panelEdgeVisible_) {
        const QColor light = QColor::fromRgb(kLightEdge);
        const QColor dark = QColor::fromRgb(kDarkEdge);
        painter.fillRect(at, at, w - 2 * at, 1, light);
        painter.fillRect(at, at, 1, h - 2 * at, light);
        painter.fillRect(at, h - 1 - at, w - 2 * at, 1, dark);
        painter.fillRect(w - 1 - at, at, 1, h - 2 * at, dark);
    }
}

void Chart::PaintSeries(QPainter& painter, const LineSeries& series) {
    const int n = series.Count();
    if (n == 0) {
        return;
    }
    pixels_.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        pixels_[i] = PixelOf(series.points_[i].x, series.points_[i].y);
    }
    // A point's marker is painted when the series reaches the next point, so the last
    // point of two or more has none; a lone point still shows its marker.
    const int marked = n == 1 ? 1 : n - 1;
    const bool lines = series.LinePenVisible() && n > 1;
    const bool markers = series.PointerVisible();
    const QColor color = series.Color();

    if (series.Pointer() == PointerStyle::SmallDot && markers && !lines) {
        painter.setPen(series.dotPen_);
        painter.drawPoints(pixels_.data(), marked);
        return;
    }

    const QColor outline(Qt::black);
    const int hs = std::max(0, series.PointerHorizSize());
    const int vs = std::max(0, series.PointerVertSize());
    for (int i = 0; i < marked; ++i) {
        const QPoint p = pixels_[static_cast<std::size_t>(i)];
        if (lines) {
            const QPoint q = pixels_[static_cast<std::size_t>(i) + 1];
            if (p != q) {
                painter.setPen(series.linePen_);
                painter.drawLine(p, q);
            }
        }
        if (!markers) {
            continue;
        }
        if (series.Pointer() == PointerStyle::SmallDot) {
            painter.setPen(series.dotPen_);
            painter.drawPoint(p);
        } else {
            painter.fillRect(p.x() - hs, p.y() - vs, 2 * hs + 1, 2 * vs + 1, outline);
            if (hs > 0 && vs > 0) {
                painter.fillRect(p.x() - hs + 1, p.y() - vs + 1, 2 * hs - 1, 2 * vs - 1, color);
            }
        }
    }
}

// --- Mouse ---

void Chart::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    if (dragButton_ != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton) ||
        !PlotRect().contains(pos)) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragButton_ = button;
    dragStart_ = dragLast_ = pos;
    event->accept();
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
    if (dragButton_ == Qt::NoButton) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (dragButton_ == Qt::RightButton) {
        Scroll(pos.x() - dragLast_.x(), pos.y() - dragLast_.y());
    } else {
        update();
    }
    dragLast_ = pos;
    event->accept();
}

void Chart::mouseReleaseEvent(QMouseEvent* event) {
    if (dragButton_ == Qt::NoButton || event->button() != dragButton_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (dragButton_ == Qt::RightButton) {
        Scroll(pos.x() - dragLast_.x(), pos.y() - dragLast_.y());
    } else {
        const QRect& plot = PlotRect();
        const QPoint end(std::clamp(pos.x(), plot.left(), plot.right()),
                         std::clamp(pos.y(), plot.top(), plot.bottom()));
        const int dx = end.x() - dragStart_.x();
        const int dy = end.y() - dragStart_.y();
        if (dx > kZoomThreshold && dy > kZoomThreshold) {
            const double left = ValueAtPixelX(dragStart_.x());
            const double right = ValueAtPixelX(end.x());
            const double top = ValueAtPixelY(dragStart_.y());
            const double bottom = ValueAtPixelY(end.y());
            bottomAxis_.ShowRange(left, right);
            leftAxis_.ShowRange(bottom, top);
        } else if (dx < -kZoomThreshold && dy < -kZoomThreshold) {
            RestoreView();
        }
        update();  // the rubber band goes
    }
    dragButton_ = Qt::NoButton;
    event->accept();
}

void Chart::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y();
    if (notches == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // Forward shows what lies above: the picture moves down.
    const double pixels = notches / 120.0 * kWheelStep * PlotRect().height();
    Scroll(0, static_cast<int>(std::lround(pixels)));
    event->accept();
}

// The picture follows the pointer: moving it right by dx pixels shows what lay to the left.
void Chart::Scroll(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    const QRect& plot = PlotRect();
    if (dx != 0) {
        const double min = bottomAxis_.ShownMinimum();
        const double max = bottomAxis_.ShownMaximum();
        const double shift = (max - min) * dx / std::max(1, plot.width() - 1);
        bottomAxis_.ShowRange(min - shift, max - shift);
    }
    if (dy != 0) {
        const double min = leftAxis_.ShownMinimum();
        const double max = leftAxis_.ShownMaximum();
        const double shift = (max - min) * dy / std::max(1, plot.height() - 1);
        leftAxis_.ShowRange(min + shift, max + shift);
    }
}
