// Draws Veldrana's emblem and application icon: a water drop holding a round irrigated field
// seen from above, with the pivot machine lying across it from the centre to the field's edge.
//
//   draw-emblem FOLDER
//
// writes emblem.png (86 x 112, opaque RGB, for the main window), veldrana.png (32 x 32 RGBA),
// veldrana-256.png (256 x 256 RGBA), veldrana-192.png and veldrana-512.png (the web page's
// icons when installed) and veldrana.ico (the 32 x 32 picture for Windows) into
// FOLDER, creating it if needed. The pictures are committed; run tools/emblem/regenerate.sh
// after changing this file.
//
// Every pixel must come out the same on every x86-64 machine, so the pictures use solid colours
// only (no gradients, whose float arithmetic may differ between the SIMD paths Qt picks for the
// processor) and the RGBA pictures are un-premultiplied here with integer arithmetic.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

// The window's face colour (Qt's default palette), so the emblem's corners melt into it.
const QColor kWindowFace(0xEF, 0xEF, 0xEF);

const QColor kDropWater(0x2E, 0x7D, 0xC2);
const QColor kDropEdge(0x1A, 0x55, 0x8C);
const QColor kDropShine(0xFF, 0xFF, 0xFF, 0x8C);
const QColor kField(0x8B, 0xC3, 0x4A);
const QColor kWetField(0x5E, 0x9E, 0x35);
const QColor kWheelTrack(0x2B, 0x4F, 0x14, 0x38);
const QColor kPerimeter(0x33, 0x69, 0x1E);
const QColor kMachine(0xFA, 0xFA, 0xFA);
const QColor kMachineShadow(0x1B, 0x3A, 0x0C, 0x70);
const QColor kTower(0x37, 0x47, 0x4F);

// The machine: three towers at one, two and three spans, the overhang half a span beyond.
constexpr double kSpans = 3.5;
// Where the machine points, in degrees counter-clockwise from the right, and how much of the
// field it has just watered behind it when turning counter-clockwise.
constexpr double kMachineAngle = 58;
constexpr double kWetSweep = 80;

// How one picture lays the design out, in pixels.
struct Layout {
    int Width = 0;
    int Height = 0;
    QPointF Centre;         // centre of the drop's round part and of the field
    double DropRadius = 0;  // radius of the drop's round part
    double TipRise = 0;     // height of the drop's tip above the centre
    double FieldRadius = 0;
    double Edge = 0;  // width of the drop's outline
    double Arm = 0;   // width of the machine's spans; the overhang is thinner
    double TowerSide = 0;
    bool Details = true;  // towers, wheel tracks, shine, shadow: too fine for the small icon
};

QPointF Polar(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// The drop: a round bottom that flows into a pointed tip through two cubic curves, each
// tangent to the circle where it meets it. Returns the left curve's control points too, which
// the highlight follows.
struct Drop {
    QPainterPath Outline;
    QPointF Left[4];  // from the circle up to the tip
};

Drop DropShape(const Layout& l) {
    const double r = l.DropRadius;
    const QPointF tip = l.Centre - QPointF(0, l.TipRise);
    constexpr double join = 24;  // degrees above the horizontal where a curve meets the circle
    const double s = std::sin(join * std::numbers::pi / 180.0);
    const double c = std::cos(join * std::numbers::pi / 180.0);
    const QPointF rightJoin = Polar(l.Centre, r, join);
    const QPointF leftJoin = Polar(l.Centre, r, 180 - join);
    const double pull = 0.55 * r;  // how far each curve follows the circle's tangent
    const double lead = 0.42 * r;  // and how far it leaves the tip
    const QPointF tipOut(0.5 * lead, 0.866 * lead);

    Drop d;
    d.Left[0] = leftJoin;
    d.Left[1] = leftJoin + QPointF(s, -c) * pull;
    d.Left[2] = tip + QPointF(-tipOut.x(), tipOut.y());
    d.Left[3] = tip;
    d.Outline.moveTo(tip);
    d.Outline.cubicTo(tip + tipOut, rightJoin + QPointF(-s, -c) * pull, rightJoin);
    d.Outline.arcTo(QRectF(l.Centre.x() - r, l.Centre.y() - r, 2 * r, 2 * r), join,
                    -(180 + 2 * join));
    d.Outline.cubicTo(d.Left[1], d.Left[2], tip);
    d.Outline.closeSubpath();
    return d;
}

// A highlight inside the drop's left curve, as light catches a drop of water.
QPainterPath ShinePath(const Drop& d, double inset) {
    const QPointF* b = d.Left;
    QPainterPath path;
    for (int i = 0; i <= 12; ++i) {
        const double t = 0.30 + 0.40 * i / 12.0;
        const double u = 1 - t;
        const QPointF at =
            u * u * u * b[0] + 3 * u * u * t * b[1] + 3 * u * t * t * b[2] + t * t * t * b[3];
        const QPointF along =
            3 * u * u * (b[1] - b[0]) + 6 * u * t * (b[2] - b[1]) + 3 * t * t * (b[3] - b[2]);
        const double length = std::hypot(along.x(), along.y());
        const QPointF inward(-along.y() / length, along.x() / length);
        if (i == 0) {
            path.moveTo(at + inset * inward);
        } else {
            path.lineTo(at + inset * inward);
        }
    }
    return path;
}

void PaintDesign(QPainter& p, const Layout& l) {
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF o = l.Centre;

    const Drop drop = DropShape(l);
    p.setPen(QPen(kDropEdge, l.Edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kDropWater);
    p.drawPath(drop.Outline);
    if (l.Details) {
        const double r = l.DropRadius;
        p.setPen(QPen(kDropShine, 0.07 * r, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ShinePath(drop, l.Edge + 0.09 * r));
    }

    const double fr = l.FieldRadius;
    const QRectF field(o.x() - fr, o.y() - fr, 2 * fr, 2 * fr);
    p.setPen(Qt::NoPen);
    p.setBrush(kField);
    p.drawEllipse(field);
    p.setBrush(kWetField);
    p.drawPie(field, static_cast<int>((kMachineAngle - kWetSweep) * 16),
              static_cast<int>(kWetSweep * 16));

    const double span = fr / kSpans;
    if (l.Details) {
        p.setPen(QPen(kWheelTrack, std::max(1.0, 0.09 * span)));
        p.setBrush(Qt::NoBrush);
        for (int tower = 1; tower <= 3; ++tower) {
            p.drawEllipse(o, tower * span, tower * span);
        }
    }
    const double ring = std::max(1.0, 0.075 * fr);
    p.setPen(QPen(kPerimeter, ring));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o, fr - ring / 2, fr - ring / 2);

    // The machine, on its shadow when there is room for one.
    const QPointF endTower = Polar(o, 3 * span, kMachineAngle);
    const QPointF tip = Polar(o, fr - ring / 2, kMachineAngle);
    const double outline = std::max(1.0, 0.45 * l.Arm);
    auto drawMachine = [&](QPointF shift, const QColor& arm, const QColor& edge) {
        p.setPen(QPen(arm, l.Arm, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(o + shift, endTower + shift);
        p.setPen(QPen(arm, 0.6 * l.Arm, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(endTower + shift, tip + shift);
        // The towers; on the small icon they would only blur the line.
        if (!l.Details) {
            return;
        }
        p.setPen(QPen(edge, outline));
        p.setBrush(arm);
        for (int t = 1; t <= 3; ++t) {
            const QPointF at = Polar(o, t * span, kMachineAngle) + shift;
            p.save();
            p.translate(at);
            p.rotate(-kMachineAngle);
            const double h = l.TowerSide / 2;
            p.drawRect(QRectF(-h, -h, 2 * h, 2 * h));
            p.restore();
        }
    };
    if (l.Details) {
        drawMachine(QPointF(0.08 * span, 0.08 * span), kMachineShadow, kMachineShadow);
    }
    drawMachine(QPointF(), kMachine, kTower);

    // The fixed centre.
    const double hub = (l.Details ? 1.5 : 1.25) * l.Arm;
    p.setPen(l.Details ? QPen(kTower, outline) : QPen(Qt::NoPen));
    p.setBrush(kMachine);
    p.drawEllipse(o, hub, hub);
}

// Straight un-premultiplication with integer rounding, the same on every processor.
QImage Unpremultiplied(const QImage& premultiplied) {
    QImage out(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            const QRgb px = src[x];
            const int a = qAlpha(px);
            if (a == 0) {
                dst[x] = 0;
                continue;
            }
            auto channel = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
            dst[x] = qRgba(channel(qRed(px)), channel(qGreen(px)), channel(qBlue(px)), a);
        }
    }
    return out;
}

// The design's proportions, from the radius of the drop's round part; the drop's outline and
// tip sit inside the picture's edges with `top` and `bottom` pixels to spare.
Layout Proportioned(int width, int height, double top, double bottom) {
    Layout l;
    l.Width = width;
    l.Height = height;
    l.DropRadius = (height - top - bottom) / 2.75;
    l.TipRise = 1.75 * l.DropRadius;
    l.Centre = QPointF(width / 2.0, height - bottom - l.DropRadius);
    l.FieldRadius = 0.85 * l.DropRadius;
    l.Edge = 0.035 * l.DropRadius;
    l.Arm = 0.05 * l.DropRadius;
    l.TowerSide = 0.12 * l.DropRadius;
    return l;
}

QImage DrawEmblem() {
    const Layout l = Proportioned(86, 112, 2, 1.5);
    QImage image(l.Width, l.Height, QImage::Format_RGB32);
    image.fill(kWindowFace);
    QPainter p(&image);
    PaintDesign(p, l);
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage DrawIcon(int side) {
    Layout l = Proportioned(side, side, side * 6 / 256.0, side * 8 / 256.0);
    if (side < 64) {
        // A few dozen pixels: a plumper drop, a larger field and a bolder machine, to stay
        // legible.
        const double k = side / 32.0;
        l.DropRadius = 12.5 * k;
        l.Centre = QPointF(side / 2.0, side - 0.5 * k - l.DropRadius);
        l.TipRise = l.Centre.y() - 0.5 * k;
        l.FieldRadius = 10 * k;
        l.Edge = k;
        l.Arm = 1.5 * k;
        l.Details = false;
    }
    QImage image(l.Width, l.Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintDesign(p, l);
    p.end();
    return Unpremultiplied(image);
}

bool SavePng(QImage image, const QString& path) {
    // 96 dots per inch, whatever the screen: the resolution chunk is part of the bytes.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "draw-emblem: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// A Windows icon file with one 32 bpp picture stored as a device-independent bitmap (colour
// rows bottom-up in BGRA, then the 1-bit transparency mask), which every Windows version and
// resource compiler reads.
std::vector<unsigned char> IcoBytes(const QImage& icon) {
    const auto w = static_cast<std::uint32_t>(icon.width());
    const auto h = static_cast<std::uint32_t>(icon.height());
    const std::uint32_t maskStride = ((w + 31) / 32) * 4;
    const std::uint32_t imageBytes = 40 + w * h * 4 + maskStride * h;

    std::vector<unsigned char> out;
    // ICONDIR: reserved, type 1 (icon), one image.
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    // ICONDIRENTRY: size (0 would mean 256), no palette, one plane, 32 bpp, bytes, offset.
    PutLe(out, w % 256, 1);
    PutLe(out, h % 256, 1);
    PutLe(out, 0, 1);
    PutLe(out, 0, 1);
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, imageBytes, 4);
    PutLe(out, 6 + 16, 4);
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    PutLe(out, 40, 4);
    PutLe(out, w, 4);
    PutLe(out, 2 * h, 4);
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, 0, 4);  // BI_RGB
    PutLe(out, w * h * 4 + maskStride * h, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        for (int x = 0; x < static_cast<int>(w); ++x) {
            const QRgb px = icon.pixel(x, y);
            out.push_back(static_cast<unsigned char>(qBlue(px)));
            out.push_back(static_cast<unsigned char>(qGreen(px)));
            out.push_back(static_cast<unsigned char>(qRed(px)));
            out.push_back(static_cast<unsigned char>(qAlpha(px)));
        }
    }
    // The mask: 1 where the picture is wholly transparent, for readers that ignore alpha.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        std::vector<unsigned char> row(maskStride, 0);
        for (int x = 0; x < static_cast<int>(w); ++x) {
            if (qAlpha(icon.pixel(x, y)) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool SaveBytes(const std::vector<unsigned char>& bytes, const QString& path) {
    std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "draw-emblem: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-emblem FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "draw-emblem: cannot create the folder %s\n", argv[1]);
        return 1;
    }
    const QImage icon = DrawIcon(32);
    const bool ok = SavePng(DrawEmblem(), folder.filePath("emblem.png")) &&
                    SavePng(icon, folder.filePath("veldrana.png")) &&
                    SavePng(DrawIcon(256), folder.filePath("veldrana-256.png")) &&
                    SavePng(DrawIcon(192), folder.filePath("veldrana-192.png")) &&
                    SavePng(DrawIcon(512), folder.filePath("veldrana-512.png")) &&
                    SaveBytes(IcoBytes(icon), folder.filePath("veldrana.ico"));
    return ok ? 0 : 1;
}
