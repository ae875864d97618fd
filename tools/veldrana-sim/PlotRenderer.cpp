// The picture of a run: two panels on one tick axis, the three tower angles above and the
// two inner towers' misalignments with the alignment thresholds below.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AxisStep.h"
#include "GuiApplication.h"
#include "PictureFont.h"
#include "PlotRenderer.h"

namespace veldrana_sim {

namespace {

const QColor kEndColour(0x00, 0x72, 0xB2);     // blue
const QColor kMiddleColour(0xE6, 0x9F, 0x00);  // orange
const QColor kFirstColour(0x00, 0x9E, 0x73);   // bluish green
const QColor kThresholdColour(0xD5, 0x5E, 0x00);
const QColor kMarkerColour(0x70, 0x70, 0x70);
const QColor kGridColour(0xE4, 0xE4, 0xE4);
const QColor kFrameColour(0x60, 0x60, 0x60);
const QColor kTextColour(0x20, 0x20, 0x20);

// Round steps that cut [low, high] into about `count` parts, none below `smallest`.
double NiceStep(double low, double high, int count, double smallest) {
    return std::max(RoundStep(std::max((high - low) / count, smallest)), smallest);
}

std::vector<double> TickValues(double low, double high, double step) {
    std::vector<double> values;
    for (double v = std::ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step) {
        values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return values;
}

QString TickText(double value) {
    if (value == std::round(value)) {
        return QString::number(static_cast<qint64>(std::llround(value)));
    }
    return QString::number(value, 'g', 6);
}

struct Panel {
    QRectF area;
    double heading;  // baseline of the panel's title
    double xLow, xHigh, yLow, yHigh;

    QPointF Map(double x, double y) const {
        return {area.left() + (x - xLow) / (xHigh - xLow) * area.width(),
                area.bottom() - (y - yLow) / (yHigh - yLow) * area.height()};
    }
    double X(double x) const { return Map(x, yLow).x(); }
    double Y(double y) const { return Map(xLow, y).y(); }
};

// A line through the points; a rise or fall of more than `breakAbove` is left open, so an
// angle's wrap from 360 to 0 does not draw a stroke across the panel.
void DrawSeries(QPainter& painter, const Panel& panel, const PlotSeries& series,
                const QColor& colour, double breakAbove) {
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    std::vector<QPointF> run;
    auto flush = [&] {
        if (run.size() == 1) {  // a lone point, as a dot
            painter.save();
            painter.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap));
            painter.drawPoint(run.front());
            painter.restore();
        }
        // In short pieces: the stroker of one long antialiased polyline that crosses itself
        // as a dense run does costs seconds.
        constexpr std::size_t kPiece = 32;
        for (std::size_t start = 0; start + 1 < run.size(); start += kPiece) {
            const std::size_t count = std::min(kPiece + 1, run.size() - start);
            painter.drawPolyline(run.data() + start, static_cast<int>(count));
        }
        run.clear();
    };
    for (std::size_t i = 0; i < series.count; ++i) {
        const PlotPoint& p = series.points[i];
        if (i > 0 && std::abs(p.value - series.points[i - 1].value) > breakAbove) {
            flush();
        }
        run.push_back(panel.Map(p.tick, p.value));
    }
    flush();
}

void DrawGridAndFrame(QPainter& painter, const Panel& panel, const std::vector<double>& xTicks,
                      const std::vector<double>& yTicks, bool xLabels) {
    painter.setPen(QPen(kGridColour, 1));
    for (double x : xTicks) {
        painter.drawLine(QPointF(panel.X(x), panel.area.top()),
                         QPointF(panel.X(x), panel.area.bottom()));
    }
    for (double y : yTicks) {
        painter.drawLine(QPointF(panel.area.left(), panel.Y(y)),
                         QPointF(panel.area.right(), panel.Y(y)));
    }
    painter.setPen(QPen(kFrameColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panel.area);

    painter.setFont(PictureFont(12));
    painter.setPen(kTextColour);
    for (double y : yTicks) {
        const QPointF at(panel.area.left(), panel.Y(y));
        painter.drawLine(at, at - QPointF(5, 0));
        painter.drawText(QRectF(at.x() - 60, at.y() - 9, 52, 18), Qt::AlignRight | Qt::AlignVCenter,
                         TickText(y));
    }
    for (double x : xTicks) {
        const QPointF at(panel.X(x), panel.area.bottom());
        painter.drawLine(at, at + QPointF(0, 5));
        if (xLabels) {
            painter.drawText(QRectF(at.x() - 60, at.y() + 7, 120, 18), Qt::AlignCenter,
                             TickText(x));
        }
    }
}

void DrawVerticalLabel(QPainter& painter, const Panel& panel, const QString& text) {
    painter.save();
    painter.setFont(PictureFont(13));
    painter.setPen(kTextColour);
    painter.translate(18, panel.area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-panel.area.height() / 2, -10, panel.area.height(), 20),
                     Qt::AlignCenter, text);
    painter.restore();
}

struct LegendEntry {
    QString label;
    QColor colour;
    Qt::PenStyle style;
};

// The panel's title on the left and its legend on the right, in the strip above the panel.
void DrawHeading(QPainter& painter, const Panel& panel, const QString& title,
                 const std::vector<LegendEntry>& legend) {
    const double baseline = panel.heading;
    painter.setFont(PictureFont(14, true));
    painter.setPen(kTextColour);
    painter.drawText(QPointF(panel.area.left(), baseline), title);

    const QFont font = PictureFont(13);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double x = panel.area.right();
    for (auto entry = legend.rbegin(); entry != legend.rend(); ++entry) {
        x -= metrics.horizontalAdvance(entry->label);
        painter.setPen(kTextColour);
        painter.drawText(QPointF(x, baseline), entry->label);
        x -= 6 + 26;
        const double y = baseline - metrics.ascent() / 2 + 1;
        painter.setPen(QPen(entry->colour, 2.5, entry->style, Qt::FlatCap));
        painter.drawLine(QPointF(x, y), QPointF(x + 26, y));
        x -= 22;
    }
}

// A dashed line through both panels where the operator changed a setting, labelled in the
// strip above the upper panel; a label that would run into the one before it drops inside
// the panel, on a white patch.
void DrawMarkers(QPainter& painter, const Panel& top, const Panel& bottom,
                 const PlotFigure& figure) {
    const QFont font = PictureFont(12);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double taken = -HUGE_VAL;  // right end of the last label in the strip
    for (std::size_t i = 0; i < figure.markerCount; ++i) {
        const PlotMarker& marker = figure.markers[i];
        const double x = top.X(marker.tick);
        const QString label = QString::fromUtf8(marker.label);
        const double width = metrics.horizontalAdvance(label) + 8;
        const double left = x + width <= top.area.right() ? x : x - width;
        const bool inStrip = left > taken + 4;
        const QRectF box(left, inStrip ? top.area.top() - 20 : top.area.top() + 3, width, 17);

        painter.setPen(QPen(kMarkerColour, 1.2, Qt::DashLine));
        painter.drawLine(QPointF(x, inStrip ? box.top() : top.area.top()),
                         QPointF(x, top.area.bottom()));
        painter.drawLine(QPointF(x, bottom.area.top()), QPointF(x, bottom.area.bottom()));
        if (inStrip) {
            taken = box.right();
        } else {
            painter.fillRect(box, QColor(255, 255, 255, 230));
        }
        painter.setPen(kTextColour);
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

QImage Render(const PlotFigure& figure) {
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    double xLow = figure.firstTick;
    double xHigh = figure.lastTick;
    if (xHigh <= xLow) {
        xLow -= 1;
        xHigh += 1;
    }

    // The misalignment axis is symmetric and always shows the thresholds with room above.
    double largest = figure.alignmentThreshold;
    for (const PlotSeries* s : {&figure.middleMisalignment, &figure.firstMisalignment}) {
        for (std::size_t i = 0; i < s->count; ++i) {
            largest = std::max(largest, std::abs(s->points[i].value));
        }
    }
    const double bendStep = largest * 1.15 <= 30 ? 5 : NiceStep(0, largest * 1.15, 4, 5);
    const double bendLimit = std::ceil(largest * 1.15 / bendStep) * bendStep;

    // The angle axis shows the whole turn once the towers cover much of it, and otherwise
    // zooms in on the angles the run reached.
    double angleLow = HUGE_VAL, angleHigh = -HUGE_VAL;
    for (const PlotSeries* s : {&figure.endAngle, &figure.middleAngle, &figure.firstAngle}) {
        for (std::size_t i = 0; i < s->count; ++i) {
            angleLow = std::min(angleLow, s->points[i].value);
            angleHigh = std::max(angleHigh, s->points[i].value);
        }
    }
    double angleStep = 90;
    if (angleLow > angleHigh || angleHigh - angleLow > 180) {
        angleLow = 0;
        angleHigh = 360;
    } else {
        angleStep = NiceStep(angleLow, angleHigh, 6, 1);
        angleLow = std::max(0.0, std::floor(angleLow / angleStep) * angleStep);
        angleHigh = std::min(
            360.0, std::max(std::ceil(angleHigh / angleStep) * angleStep, angleLow + angleStep));
    }
    const double anglePad = (angleHigh - angleLow) * 0.035;

    constexpr double kLeft = 82, kRight = kPlotWidth - 36;
    const Panel angles{QRectF(QPointF(kLeft, 96), QPointF(kRight, 426)),
                       64,
                       xLow,
                       xHigh,
                       angleLow - anglePad,
                       angleHigh + anglePad};
    const Panel bends{
        QRectF(QPointF(kLeft, 476), QPointF(kRight, 730)), 464, xLow, xHigh, -bendLimit, bendLimit};

    const QString title = QString::fromUtf8(figure.title);
    painter.setFont(FittingFont(18, true, title, kPlotWidth - 20));
    painter.setPen(kTextColour);
    painter.drawText(QRectF(0, 10, kPlotWidth, 30), Qt::AlignCenter, title);

    const std::vector<double> xTicks = TickValues(xLow, xHigh, NiceStep(xLow, xHigh, 10, 1));
    DrawGridAndFrame(painter, angles, xTicks, TickValues(angleLow, angleHigh, angleStep), false);
    DrawGridAndFrame(painter, bends, xTicks, TickValues(-bendLimit, bendLimit, bendStep), true);
    DrawVerticalLabel(painter, angles, "angle (model degrees)");
    DrawVerticalLabel(painter, bends, "misalignment (model degrees)");
    painter.setFont(PictureFont(13));
    painter.drawText(QRectF(kLeft, 760, kRight - kLeft, 24), Qt::AlignCenter, "tick");

    DrawHeading(painter, angles, "Tower angles",
                {{"end tower", kEndColour, Qt::SolidLine},
                 {"middle tower", kMiddleColour, Qt::SolidLine},
                 {"first tower", kFirstColour, Qt::SolidLine}});
    DrawHeading(painter, bends, "Misalignment at the inner towers (+ counter-clockwise)",
                {{"middle tower", kMiddleColour, Qt::SolidLine},
                 {"first tower", kFirstColour, Qt::SolidLine},
                 {QString::fromUtf8("\u00B1") + QString::number(figure.alignmentThreshold) +
                      " start / release",
                  kThresholdColour, Qt::DashLine}});

    painter.save();
    painter.setClipRect(bends.area);
    painter.setPen(QPen(kFrameColour, 1));
    painter.drawLine(QPointF(bends.area.left(), bends.Y(0)),
                     QPointF(bends.area.right(), bends.Y(0)));
    painter.setPen(QPen(kThresholdColour, 1.5, Qt::DashLine));
    for (double y : {figure.alignmentThreshold, -figure.alignmentThreshold}) {
        painter.drawLine(QPointF(bends.area.left(), bends.Y(y)),
                         QPointF(bends.area.right(), bends.Y(y)));
    }
    DrawSeries(painter, bends, figure.firstMisalignment, kFirstColour, HUGE_VAL);
    DrawSeries(painter, bends, figure.middleMisalignment, kMiddleColour, HUGE_VAL);
    painter.restore();

    painter.save();
    painter.setClipRect(angles.area);
    DrawSeries(painter, angles, figure.firstAngle, kFirstColour, 180);
    DrawSeries(painter, angles, figure.middleAngle, kMiddleColour, 180);
    DrawSeries(painter, angles, figure.endAngle, kEndColour, 180);
    painter.restore();

    DrawMarkers(painter, angles, bends, figure);
    painter.end();
    return image;
}

}  // namespace

std::string RenderPlotPng(const PlotFigure& figure, std::string& error) {
    std::string png = DrawPng([&] { return Render(figure); });
    if (png.empty()) {
        error = "cannot encode the picture as PNG";
    }
    return png;
}

}  // namespace veldrana_sim
