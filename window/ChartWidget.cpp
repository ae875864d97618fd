#include "ChartWidget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>

namespace {

QColor ToQColor(ChartColor c) {
    return QColor(c.Red, c.Green, c.Blue);
}

QRect ToQRect(const ChartRect& r) {
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

QPoint ToQPoint(ChartPoint p) {
    return QPoint(p.X, p.Y);
}

QFont ToQFont(const ChartFont& f) {
    QFont font(QString::fromStdString(f.Family));
    if (f.PixelSize > 0) {
        // A character height in pixels, whatever the screen's resolution.
        font.setPixelSize(f.PixelSize);
    } else if (f.PointSize > 0) {
        font.setPointSize(f.PointSize);
    }
    return font;
}

ChartButton ToChartButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return ChartButton::Left;
        case Qt::RightButton:
            return ChartButton::Right;
        case Qt::NoButton:
            return ChartButton::None;
        default:
            return ChartButton::Other;
    }
}

}  // namespace

int ChartWidget::Surface::LineHeight(const ChartFont& font) const {
    return QFontMetrics(ToQFont(font), &device_).height();
}

int ChartWidget::Surface::TextWidth(const ChartFont& font, const std::string& text) const {
    return QFontMetrics(ToQFont(font), &device_).horizontalAdvance(QString::fromStdString(text));
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent), surface_(*this) {
    // Every paint covers all it is asked to.
    setAttribute(Qt::WA_OpaquePaintEvent);
    chart_.SetSurface(&surface_);
    chart_.SetChangedHandler([this] { ChartChanged(); });
}

ChartWidget::~ChartWidget() {
    chart_.SetChangedHandler(nullptr);
}

// Any number of changes in one turn of the event loop (a tick's sixteen writes) give one
// frame, taken on the next turn, and one repaint of what differs.
void ChartWidget::ChartChanged() {
    if (takeQueued_ || held_) {
        return;
    }
    takeQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            takeQueued_ = false;
            TakeFrame();
        },
        Qt::QueuedConnection);
}

void ChartWidget::PaintChanges() {
    held_ = false;
    TakeFrame();
}

void ChartWidget::TakeFrame() {
    // A hidden widget is resized without an event.
    if (chart_.Frame().Width != width() || chart_.Frame().Height != height()) {
        chart_.SurfaceChanged();
    }
    if (!chart_.HasChanges()) {
        return;
    }
    QRegion region;
    for (const ChartRect& r : chart_.TakeFrame()) {
        region += ToQRect(r);
    }
    if (!region.isEmpty()) {
        update(region);
    }
}

void ChartWidget::paintEvent(QPaintEvent* event) {
    // A paint that comes before the queued frame (the window exposed, a grab) shows the
    // current state; what else the new frame changes is repainted right after.
    TakeFrame();
    QPainter painter(this);
    PaintFrame(painter, &event->region());
}

void ChartWidget::Paint(QPainter& painter) {
    TakeFrame();
    PaintFrame(painter, nullptr);
}

const QStaticText& ChartWidget::StaticText(const std::string& text) {
    for (const auto& [key, staticText] : texts_) {
        if (key == text) {
            return staticText;
        }
    }
    QStaticText staticText(QString::fromStdString(text));
    staticText.setTextFormat(Qt::PlainText);
    staticText.setPerformanceHint(QStaticText::AggressiveCaching);
    texts_.emplace_back(text, staticText);
    return texts_.back().second;
}

void ChartWidget::PaintFrame(QPainter& painter, const QRegion* region) {
    const ChartFrame& frame = chart_.Frame();
    // Whole pixels: every line, marker and dot lands exactly on the pixels it names.
    painter.setRenderHint(QPainter::Antialiasing, false);
    regionRects_.clear();
    if (region != nullptr) {
        for (const QRect& r : *region) {
            regionRects_.push_back({r.x(), r.y(), r.width(), r.height()});
        }
    }
    const auto inRegion = [&](ChartPoint p) {
        return region == nullptr || std::any_of(regionRects_.begin(), regionRects_.end(),
                                                [&](const ChartRect& r) { return r.Contains(p); });
    };
    bool clipped = false;
    for (const FrameItem& item : frame.Items) {
        if (region != nullptr) {
            bounds_.clear();
            AppendItemBounds(frame, item, bounds_);
            const bool needed =
                std::any_of(bounds_.begin(), bounds_.end(), [&](const ChartRect& b) {
                    return std::any_of(regionRects_.begin(), regionRects_.end(),
                                       [&](const ChartRect& r) { return r.Intersects(b); });
                });
            if (!needed) {
                continue;
            }
        }
        if (item.ClipToPlot != clipped) {
            if (item.ClipToPlot) {
                painter.save();
                painter.setClipRect(ToQRect(frame.Plot), Qt::IntersectClip);
            } else {
                painter.restore();
            }
            clipped = item.ClipToPlot;
        }
        const QColor color = ToQColor(item.Color);
        switch (item.Kind) {
            case FrameItemKind::Fill:
                painter.fillRect(ToQRect(item.Rect), color);
                break;
            case FrameItemKind::Line:
                // Round ends, as wide pens have on the desktop.
                painter.setPen(QPen(color, item.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawLine(ToQPoint(item.From), ToQPoint(item.To));
                break;
            case FrameItemKind::Marker:
                painter.fillRect(ToQRect(item.Rect), ToQColor(item.Outline));
                if (const auto inside = MarkerInside(item.Rect)) {
                    painter.fillRect(ToQRect(*inside), color);
                }
                break;
            case FrameItemKind::Dots:
                // Only the dots the repaint reaches: the engine clips points one by one.
                points_.clear();
                for (const ChartPoint& p : item.Points) {
                    if (inRegion(p)) {
                        points_.push_back(ToQPoint(p));
                    }
                }
                painter.setPen(QPen(color, 1));
                painter.drawPoints(points_.data(), static_cast<int>(points_.size()));
                break;
            case FrameItemKind::Text:
                painter.setFont(ToQFont(item.Font));
                painter.setPen(color);
                painter.drawStaticText(ToQPoint(item.From), StaticText(item.Text));
                break;
        }
    }
    if (clipped) {
        painter.restore();
    }
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chart_.SurfaceChanged();
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (chart_.MousePress(ToChartButton(event->button()), {at.x(), at.y()})) {
        event->accept();
    } else {
        QWidget::mousePressEvent(event);
    }
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (chart_.MouseMove({at.x(), at.y()})) {
        event->accept();
    } else {
        QWidget::mouseMoveEvent(event);
    }
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (chart_.MouseRelease(ToChartButton(event->button()), {at.x(), at.y()})) {
        event->accept();
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
    if (chart_.Wheel(event->angleDelta().y())) {
        event->accept();
    } else {
        QWidget::wheelEvent(event);
    }
}

// The focus shows as the chart's focus rectangle; the rest of the picture stays.
void ChartWidget::focusInEvent(QFocusEvent*) {
    chart_.SetFocused(true);
}

void ChartWidget::focusOutEvent(QFocusEvent*) {
    chart_.SetFocused(false);
}
