#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Chart1Settings.h"
#include "ChartPixels.h"
#include "ChartWidget.h"
#include "PivotChartView.h"
#include "PivotModel.h"
#include "PivotRun.h"
#include "QtTestSupport.h"

namespace {

const std::array<QColor, 5> kSeriesColors = {QColor(0x4466A3), QColor(0xF39C35), QColor(0xF14C14),
                                             QColor(0x4E97A8), QColor(0x2B406B)};
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
constexpr int kRing = 4;
// How far from its ideal segment a pixel of a 3-pixel line can lie: half the width, plus
// up to half a pixel's diagonal for rounding to whole pixels.
constexpr double kLineReach = 1.5 + 0.75;

QColor At(const QImage& image, QPoint p) {
    return QColor(image.pixel(p));
}

// A 9 x 9 square on the point's pixel: a black outline around the series colour.
void ExpectMarker(const QImage& image, QPoint centre, QColor fill, const std::string& what) {
    SCOPED_TRACE(what);
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const bool edge = std::abs(dx) == 4 || std::abs(dy) == 4;
            ASSERT_EQ(At(image, centre + QPoint(dx, dy)), edge ? kBlack : fill)
                << "at offset " << dx << "," << dy;
        }
    }
}

int BlackAround(const QImage& image, QPoint centre) {
    int black = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            black += At(image, centre + QPoint(dx, dy)) == kBlack;
        }
    }
    return black;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// The main window's chart, 650 x 650, as its creation handler leaves it.
class PivotChartViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        widget_.resize(650, 650);
        ApplyChart1Settings(chart_);
        view_.SetUpScene();
        view_.AddPerimeterCircle();
    }

    QPoint Pixel(int series, int index) const {
        const LineSeries& s = chart_.Series(series);
        return ToQ(chart_.PixelOf(s.XValue(index), s.YValue(index)));
    }

    // Each span from its point 0 to its point 1, a marker on point 0 and none on the tip;
    // every dot of the ring but the last; nothing else anywhere in the plot.
    void ExpectMachinePicture(const QImage& image) {
        for (int s = 0; s < 4; ++s) {
            ExpectMarker(image, Pixel(s, 0), kSeriesColors[static_cast<std::size_t>(s)],
                         "marker of series " + std::to_string(s + 1));
        }
        EXPECT_EQ(BlackAround(image, Pixel(3, 1)), 0) << "a marker on the overhang tip";

        const LineSeries& ring = chart_.Series(kRing);
        std::vector<QPoint> dots;
        for (int i = 0; i + 1 < ring.Count(); ++i) {
            dots.push_back(Pixel(kRing, i));
            ASSERT_EQ(At(image, dots.back()), kSeriesColors[kRing]) << "ring point " << i;
        }

        const QRect plot = ToQ(chart_.PlotRect());
        int stray = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x) {
                const QPoint p(x, y);
                if (At(image, p) == kWhite ||
                    std::find(dots.begin(), dots.end(), p) != dots.end()) {
                    continue;
                }
                bool onSpan = false;
                for (int s = 0; s < 4 && !onSpan; ++s) {
                    const QPoint a = Pixel(s, 0);
                    onSpan = DistanceToSegment(p, a, Pixel(s, 1)) <= kLineReach ||
                             (std::abs(x - a.x()) <= 4 && std::abs(y - a.y()) <= 4);
                }
                if (!onSpan && ++stray <= 5) {
                    ADD_FAILURE() << "stray pixel at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(stray, 0);
    }

    ChartWidget widget_;
    Chart& chart_ = widget_.chart();
    PivotChartView view_{chart_};
};

TEST_F(PivotChartViewTest, StartPicture) {
    const QImage image = Render(widget_);
    for (int k = 0; k < 4; ++k) {
        ExpectMarker(image, ToQ(chart_.PixelOf(k, 0)), kSeriesColors[static_cast<std::size_t>(k)],
                     "marker at x = " + std::to_string(k));
    }
    const QPoint tip = ToQ(chart_.PixelOf(3.5, 0));
    EXPECT_EQ(BlackAround(image, tip), 0);
    // The ring's last point in x order, (3.5, 0), is not drawn: the tip shows the
    // overhang's line.
    EXPECT_EQ(At(image, tip), kSeriesColors[3]);
    ExpectMachinePicture(image);

    // The ring is drawn wider than high: each direction spans its own side of the plot.
    const QPoint centre = ToQ(chart_.PixelOf(0, 0));
    EXPECT_GT(tip.x() - centre.x(), centre.y() - ToQ(chart_.PixelOf(0, 3.5)).y());

    // Frame: black border, then a raised edge, light top and left, dark bottom and right.
    const QColor dark(0xA0A0A0);
    for (int i = 0; i < 650; ++i) {
        ASSERT_EQ(At(image, {i, 0}), kBlack);
        ASSERT_EQ(At(image, {i, 649}), kBlack);
        ASSERT_EQ(At(image, {0, i}), kBlack);
        ASSERT_EQ(At(image, {649, i}), kBlack);
        if (i >= 1 && i <= 647) {
            ASSERT_EQ(At(image, {i, 1}), kWhite);
            ASSERT_EQ(At(image, {1, i}), kWhite);
        }
        if (i >= 1 && i <= 648) {
            ASSERT_EQ(At(image, {i, 648}), dark);
            ASSERT_EQ(At(image, {648, i}), dark);
        }
    }

    // Outside the plot only the title draws: blue, centred, in its band under the margin;
    // the subtitle band under it stays empty.
    const int subtitleBand = QFontMetrics(QFont(QStringLiteral("Arial"), 8)).height() + 5;
    const int titleBottom = ToQ(chart_.PlotRect()).top() - subtitleBand - 5;  // exclusive
    int blue = 0;
    for (int y = 2; y <= 647; ++y) {
        for (int x = 2; x <= 647; ++x) {
            const QPoint p(x, y);
            if (ToQ(chart_.PlotRect()).contains(p)) {
                continue;
            }
            const QColor c = At(image, p);
            if (y >= 28 && y < titleBottom && std::abs(x - 325) <= 20) {
                blue += c.blue() > 200 && c.red() < 100 && c.green() < 100;
                ASSERT_EQ(c.red(), c.green()) << "not a shade of blue at " << x << "," << y;
            } else {
                ASSERT_EQ(c, kWhite) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(blue, 20);
}

TEST_F(PivotChartViewTest, MarkersStayOnPointZeroWithTheMachinePointingLeft) {
    const PivotGeometry g = AfterTicks(3700);
    ASSERT_LT(g.FirstTower.X, 0);
    ASSERT_LT(g.OverhangTip.X, g.EndTower.X);
    view_.ShowGeometry(g);
    // Each span still runs from its point 0 (tests/form checks the values).
    ExpectMachinePicture(Render(widget_));
}

TEST_F(PivotChartViewTest, AGeometryThatMovesNothingLeavesThePicture) {
    // The first tick runs with no direction yet: the machine stays straight.
    const QImage start = Render(widget_);
    view_.ShowGeometry(AfterTicks(1));
    EXPECT_EQ(Render(widget_), start);

    const PivotGeometry g = AfterTicks(2500);
    view_.ShowGeometry(g);
    const QImage running = Render(widget_);
    EXPECT_NE(running, start);
    view_.ShowGeometry(g);
    EXPECT_EQ(Render(widget_), running);
    ExpectMachinePicture(running);
}

// The ring is painted last: where the overhang's line crosses it, the dots show.
TEST_F(PivotChartViewTest, RingDotsLieOverTheOverhang) {
    PivotGeometry g = AfterTicks(1);
    g.OverhangTip = {3.58, 0};
    view_.ShowGeometry(g);
    const QImage image = Render(widget_);
    const QPoint dot = Pixel(kRing, 359);  // (3.499982, -0.011149)
    ASSERT_LE(DistanceToSegment(dot, Pixel(3, 0), Pixel(3, 1)), 1.0);
    EXPECT_EQ(At(image, dot), kSeriesColors[kRing]);
}

TEST_F(PivotChartViewTest, OneTickCostsOnePaintShowingAllFourSpansMoved) {
    widget_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
    PaintCounter paints(widget_);
    paints.Drain();

    view_.ShowGeometry(AfterTicks(3000));
    EXPECT_EQ(paints.Count(), 0);
    EXPECT_EQ(paints.Settle(), 1);
    ExpectMachinePicture(widget_.grab().toImage());
}

// A long run painted as the window paints it, after each tick only where the picture
// changed, shows pixel for pixel what one paint of the whole chart shows; with a zoom, a
// scroll, a rubber band and the focus on the way.
TEST_F(PivotChartViewTest, PaintingOnlyWhatChangedEqualsPaintingTheWhole) {
    widget_.setFocusPolicy(Qt::StrongFocus);
    widget_.show();
    widget_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget_));
    // What the window system holds: the backing store Qt painted the changes into.
    const auto onScreen = [&] {
        return widget_.screen()
            ->grabWindow(widget_.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    };
    settle();
    ASSERT_EQ(onScreen(), Render(widget_));

    const QPoint mid = ToQ(chart_.PlotRect()).center();
    PivotModel model;
    model.Reset();
    for (int tick = 1; tick <= 4000; ++tick) {
        view_.ShowGeometry(model.Tick(tick < 3000 ? 100 : 40, tick < 2000 ? 1 : -1));
        switch (tick) {
            case 700:
                widget_.setFocus(Qt::TabFocusReason);
                break;
            case 1000:
                QTest::mousePress(&widget_, Qt::LeftButton, {}, mid - QPoint(150, 150));
                break;
            case 1010:
            case 1020:
                QTest::mouseMove(&widget_, mid + QPoint(tick - 1000, tick - 1000));
                break;
            case 1030:
                QTest::mouseRelease(&widget_, Qt::LeftButton, {}, mid + QPoint(60, 40));
                break;
            case 1500:
                QTest::mousePress(&widget_, Qt::RightButton, {}, mid);
                QTest::mouseMove(&widget_, mid + QPoint(-70, 25));
                QTest::mouseRelease(&widget_, Qt::RightButton, {}, mid + QPoint(-70, 25));
                break;
            case 2200:
                widget_.clearFocus();
                break;
            case 2500:
                QTest::mousePress(&widget_, Qt::LeftButton, {}, mid + QPoint(100, 100));
                QTest::mouseRelease(&widget_, Qt::LeftButton, {}, mid - QPoint(100, 100));
                break;
            default:
                break;
        }
        settle();
        if (tick % 250 == 0 || (tick >= 1000 && tick <= 1030)) {
            ASSERT_EQ(onScreen(), Render(widget_)) << "after tick " << tick;
        }
    }
}

}  // namespace
