#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <vector>

class Chart;
class QPainter;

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

    QColor Color() const { return color_; }
    void SetColor(QColor color);
    QString Title() const { return title_; }
    void SetTitle(const QString& title);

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
    LineSeries(Chart& chart, QColor color);
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    void Changed();
    void PensChanged();

    Chart& chart_;
    std::vector<Point> points_;
    QColor color_;
    QString title_;
    int linePenWidth_ = 1;
    bool linePenVisible_ = true;
    PointerStyle pointer_ = PointerStyle::Rectangle;
    int pointerHorizSize_ = 4;
    int pointerVertSize_ = 4;
    bool pointerVisible_ = true;
    bool showInLegend_ = false;
    // Kept ready so that a paint builds no pen.
    QPen linePen_;
    QPen dotPen_;
};

// A flat two-axis line chart: a title band, an optional subtitle band and one plot.
//
// Every change to the chart, its axes or its series only schedules a repaint, so any number
// of changes between two turns of the event loop cost one paint. Each paint draws the whole
// picture: background, border and raised panel edge, title, then the series in list order
// (each line segment followed by the marker of the point it starts from; the last point of
// a series of two or more has no marker).
//
// Mouse: a left drag from upper left to lower right, more than 16 pixels each way, zooms
// into the dragged rectangle; the same drag the other way shows the axis limits again; a
// right drag scrolls; the wheel scrolls up and down.
class Chart : public QWidget {
    Q_OBJECT

  public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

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

    // One line of title; an empty text takes no room.
    QString TitleText() const { return titleText_; }
    void SetTitleText(const QString& text);
    QColor TitleColor() const { return titleColor_; }
    void SetTitleColor(QColor color);
    // Character height in pixels (the em size, without internal leading).
    int TitleFontHeight() const { return titleFont_.pixelSize(); }
    void SetTitleFontHeight(int pixels);

    // Lines under the title; each takes one line of the subtitle font even when empty.
    QStringList SubtitleLines() const { return subtitleLines_; }
    void SetSubtitleLines(const QStringList& lines);

    QColor BackgroundColor() const { return background_; }
    void SetBackgroundColor(QColor color);
    // A 1-pixel black line along the outer edge.
    bool BorderVisible() const { return borderVisible_; }
    void SetBorderVisible(bool visible);
    // A raised 1-pixel panel edge inside the border.
    bool PanelEdgeVisible() const { return panelEdgeVisible_; }
    void SetPanelEdgeVisible(bool visible);

    // Colours handed to new series, in order.
    QList<QColor> ColorPalette() const { return palette_; }
    void SetColorPalette(const QList<QColor>& colors);
    static QList<QColor> DefaultColorPalette();

    // Where the series are drawn, and the pixel a plane point falls on at the current size
    // and view.
    QRect PlotRect() const;
    QPoint PixelOf(double x, double y) const;

    // Whether the mouse has zoomed or scrolled away from the axis limits; and back.
    bool ViewChanged() const { return leftAxis_.viewed_ || bottomAxis_.viewed_; }
    void RestoreView();

    // Paints the whole picture at the widget's size; paintEvent uses it.
    void Paint(QPainter& painter);

    QSize sizeHint() const override { return {400, 300}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    friend class ChartAxis;
    friend class LineSeries;

    struct Layout {
        QRect plot;
        QPoint titleTopLeft;
        QRect subtitleBand;
        int subtitleLineHeight = 0;
    };

    void Changed() { update(); }
    void LayoutChanged();
    const Layout& CurrentLayout() const;
    double ValueAtPixelX(int px) const;
    double ValueAtPixelY(int py) const;
    void PaintFrame(QPainter& painter);
    void PaintSeries(QPainter& painter, const LineSeries& series);
    void Scroll(int dx, int dy);

    std::vector<std::unique_ptr<LineSeries>> series_;
    ChartAxis leftAxis_;
    ChartAxis bottomAxis_;

    QString titleText_;
    QColor titleColor_;
    QFont titleFont_;
    QStringList subtitleLines_;
    QFont subtitleFont_;
    QColor subtitleColor_;
    QColor background_;
    bool borderVisible_ = true;
    bool panelEdgeVisible_ = true;
    QList<QColor> palette_;

    mutable Layout layout_;
    mutable bool layoutValid_ = false;
    QStaticText titleStatic_;
    std::vector<QPoint> pixels_;  // reused by every paint

    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragStart_;
    QPoint dragLast_;
};
