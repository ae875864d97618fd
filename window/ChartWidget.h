#pragma once

#include <QPoint>
#include <QStaticText>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "Chart.h"

class QPainter;
class QRegion;

// The Qt painter of a Chart: owns the chart, tells it its size, its fonts' metrics, the
// mouse and the keyboard focus, and paints the frames it builds. After a change it repaints
// only where the new frame differs from the one on screen.
class ChartWidget : public QWidget {
    Q_OBJECT

  public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    Chart& chart() { return chart_; }
    const Chart& chart() const { return chart_; }

    // Paints the whole current picture.
    void Paint(QPainter& painter);
    // Paints the picture last taken from the chart, all of it or where it meets the region.
    void PaintFrame(QPainter& painter, const QRegion* region);

    QSize sizeHint() const override { return {400, 300}; }

    // While held, the chart's changes wait for PaintChanges instead of a repaint of their own.
    void HoldChanges() { held_ = true; }
    // Takes the chart's new frame, if it has one, and asks for the repaint of what changed;
    // ends a hold.
    void PaintChanges();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    class Surface : public ChartSurface {
      public:
        explicit Surface(const QWidget& device) : device_(device) {}
        int Width() const override { return device_.width(); }
        int Height() const override { return device_.height(); }
        int LineHeight(const ChartFont& font) const override;
        int TextWidth(const ChartFont& font, const std::string& text) const override;

      private:
        const QWidget& device_;
    };

    void ChartChanged();
    // Takes the chart's new frame and asks Qt to repaint where it differs.
    void TakeFrame();
    const QStaticText& StaticText(const std::string& text);

    Chart chart_;
    Surface surface_;
    bool takeQueued_ = false;
    bool held_ = false;
    // Kept between paints so that a paint allocates nothing.
    std::vector<std::pair<std::string, QStaticText>> texts_;
    std::vector<QPoint> points_;
    std::vector<ChartRect> bounds_;
    std::vector<ChartRect> regionRects_;
};
