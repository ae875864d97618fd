// The depth map: the field from above, north up, with a colour scale in mm.
#include "WaterMapRenderer.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "AxisStep.h"
#include "GuiApplication.h"
#include "PictureFont.h"

namespace veldrana_sim {

namespace {

// Viridis: dark blue for little water, yellow for much; readable in grey and by most
// colour-blind readers.
constexpr std::array<QRgb, 9> kViridis = {0x440154, 0x472c7a, 0x3b528b, 0x2c728e, 0x21918c,
                                          0x28ae80, 0x5ec962, 0xaddc30, 0xfde725};
constexpr int kLevels = 64;
const QColor kTextColour(0x20, 0x20, 0x20);
const QColor kFrameColour(0x60, 0x60, 0x60);

QColor Viridis(double t) {
    const double at = std::clamp(t, 0.0, 1.0) * (kViridis.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(at), kViridis.size() - 2);
    const double f = at - static_cast<double>(i);
    const QColor a(kViridis[i]), b(kViridis[i + 1]);
    return QColor::fromRgbF(static_cast<float>(a.redF() + f * (b.redF() - a.redF())),
                            static_cast<float>(a.greenF() + f * (b.greenF() - a.greenF())),
                            static_cast<float>(a.blueF() + f * (b.blueF() - a.blueF())));
}

QString Label(double value) {
    return QString::number(value, 'g', 6);
}

QImage Render(const WaterMapFigure& figure) {
    const water::DepthGrid& grid = *figure.grid;
    const int cells = grid.Cells();
    double deepest = 0;
    for (int r = 0; r < cells; ++r) {
        for (int c = 0; c < cells; ++c) {
            deepest = std::max(deepest, grid.Depth(c, r) * 1000);
        }
    }
    const double top = figure.scaleTop.value_or(deepest);
    const double scaleStep = top > 0 ? RoundStep(top / 6) : 1;
    // A fixed top stays where it was put, so that maps of different runs compare.
    const double scaleTop = figure.scaleTop
                                ? *figure.scaleTop
                                : std::max(scaleStep, std::ceil(deepest / scaleStep) * scaleStep);

    // One pixel per cell, north up; cells without water stay white. The colours come in
    // kLevels steps: the eye sees no more, and the picture stays small.
    QImage field(cells, cells, QImage::Format_RGB32);
    for (int r = 0; r < cells; ++r) {
        for (int c = 0; c < cells; ++c) {
            const double mm = grid.Depth(c, r) * 1000;
            const double level = std::round(mm / scaleTop * kLevels) / kLevels;
            field.setPixelColor(c, cells - 1 - r, mm > 0 ? Viridis(level) : Qt::white);
        }
    }

    QImage image(kWaterMapWidth, kWaterMapHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QString title = QString::fromStdString(figure.title);
    painter.setFont(FittingFont(20, true, title, kWaterMapWidth - 20));
    painter.setPen(kTextColour);
    painter.drawText(QRectF(0, 12, kWaterMapWidth, 30), Qt::AlignCenter, title);

    const QRectF map(50, 60, 800, 800);
    painter.drawImage(map, field);
    painter.setPen(QPen(kFrameColour, 1));
    painter.drawRect(map);

    // Metres to pixels, the pivot at the centre of the map.
    const double half = cells * grid.CellSize() / 2;
    const double perMetre = map.width() / (2 * half);
    const QPointF pivot = map.center();
    painter.save();
    painter.setClipRect(map);
    for (double radius : figure.towerRadii) {
        painter.setPen(QPen(QColor(255, 255, 255, 170), 1.4, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pivot, radius * perMetre, radius * perMetre);
    }
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.2));
    painter.drawEllipse(pivot, figure.tipRadius * perMetre, figure.tipRadius * perMetre);
    if (figure.gunOuter > 0) {
        painter.save();
        const double r = figure.gunOuter * perMetre;
        // Orange: seen on the dark blue of a thin band and on the dry white beyond it.
        painter.setPen(QPen(QColor(230, 97, 0), 1.6, Qt::DashLine));
        for (const water::Arc& arc : figure.gunArcs) {
            // Qt's angles are sixteenths of a degree, counter-clockwise on the screen as on
            // the north-up field.
            painter.drawArc(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r),
                            static_cast<int>(std::lround(arc.from * 16)),
                            static_cast<int>(std::lround(arc.degrees * 16)));
        }
        painter.restore();
    }
    painter.setBrush(Qt::black);
    painter.drawEllipse(pivot, 3, 3);
    painter.restore();

    // Each tower circle named where it crosses the line due east of the pivot.
    painter.setFont(PictureFont(12));
    const char* names[] = {"first tower", "middle tower", "end tower"};
    for (std::size_t i = 0; i < figure.towerRadii.size(); ++i) {
        const QPointF at(pivot.x() + figure.towerRadii[i] * perMetre + 4, pivot.y() - 4);
        painter.setPen(Qt::white);
        painter.drawText(at, names[i]);
    }

    // Colour scale.
    const QRectF bar(map.right() + 30, map.top(), 26, map.height());
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    for (std::size_t i = 0; i < kViridis.size(); ++i) {
        gradient.setColorAt(static_cast<double>(i) / (kViridis.size() - 1), QColor(kViridis[i]));
    }
    painter.fillRect(bar, gradient);
    painter.setPen(QPen(kFrameColour, 1));
    painter.drawRect(bar);
    painter.setFont(PictureFont(13));
    painter.setPen(kTextColour);
    for (double v = 0; v <= scaleTop + scaleStep * 1e-9; v += scaleStep) {
        const double y = bar.bottom() - v / scaleTop * bar.height();
        painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 5, y));
        painter.drawText(QRectF(bar.right() + 8, y - 9, 80, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         Label(v));
    }
    painter.drawText(QRectF(bar.left() - 10, bar.top() - 28, 100, 20),
                     Qt::AlignLeft | Qt::AlignVCenter, "depth, mm");

    // Scale bar: a round length near a fifth of the map.
    const double barMetres = RoundStep(2 * half / 5);
    const QPointF start(map.left(), map.bottom() + 30);
    const QPointF end = start + QPointF(barMetres * perMetre, 0);
    painter.setPen(QPen(kTextColour, 2));
    painter.drawLine(start, end);
    painter.drawLine(start + QPointF(0, -5), start + QPointF(0, 5));
    painter.drawLine(end + QPointF(0, -5), end + QPointF(0, 5));
    painter.drawText(QRectF(end.x() + 10, start.y() - 10, 200, 20),
                     Qt::AlignLeft | Qt::AlignVCenter, Label(barMetres) + " m");
    painter.drawText(QRectF(map.right() - 300, start.y() - 10, 300, 20),
                     Qt::AlignRight | Qt::AlignVCenter, "north up, x east");

    painter.setFont(PictureFont(14));
    double y = map.bottom() + 60;
    for (const std::string& line : figure.caption) {
        painter.drawText(QRectF(map.left(), y, kWaterMapWidth - 2 * map.left(), 22),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(line));
        y += 24;
    }
    painter.end();
    return image;
}

}  // namespace

std::string RenderWaterMapPng(const WaterMapFigure& figure, std::string& error) {
    std::string png = DrawPng([&] { return Render(figure); });
    if (png.empty()) {
        error = "cannot encode the depth map as PNG";
    }
    return png;
}

}  // namespace veldrana_sim
