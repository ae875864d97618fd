#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Chart.h"
#include "Chart1Settings.h"
#include "PivotChartView.h"
#include "PivotModel.h"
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

// The machine after a number of ticks at percent timer 100, counter-clockwise, driven as
// the window drives it.
PivotGeometry AfterTicks(int ticks) {
    PivotModel model;
    model.Reset();
    PivotGeometry g;
    for (int i = 0; i < ticks; ++i) {
        model.SetPercentTimer(100);
        model.AdvanceRelativeTime();
        g = model.AdvanceTowers();
        model.SetDirection(1);
    }
    return g;
}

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
        chart_.resize(650, 650);
        ApplyChart1Settings(chart_);
        view_.SetUpScene();
        view_.AddPerimeterCircle();
    }

    QPoint Pixel(int series, int index) const {
        const LineSeries& s = chart_.Series(series);
        return chart_.PixelOf(s.XValue(index), s.YValue(index));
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

        const QRect plot = chart_.PlotRect();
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

    Chart chart_;
    PivotChartView view_{chart_};
};

TEST(Chart1SettingsTest, CreationLimitsAcceptTheSceneOrder) {
    Chart chart;
    ApplyChart1Settings(chart);
    EXPECT_EQ(chart.LeftAxis().Minimum(), -3.6);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 3.6);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 24);
    ASSERT_EQ(chart.SeriesCount(), 5);
    PivotChartView view(chart);
    EXPECT_NO_THROW(view.SetUpScene());
    for (ChartAxis* axis : {&chart.LeftAxis(), &chart.BottomAxis()}) {
        EXPECT_EQ(axis->Minimum(), -3.6);
        EXPECT_EQ(axis->Maximum(), 3.6);
    }
    EXPECT_FALSE(chart.BottomAxis().Visible());
    // The other order on the horizontal axis would ask for a maximum below the minimum 0.
    Chart other;
    ApplyChart1Settings(other);
    EXPECT_THROW(other.BottomAxis().SetMaximum(-3.6), ChartAxisError);
}

TEST_F(PivotChartViewTest, SceneHoldsTheStraightMachineInTheSeriesColours) {
    const std::array<std::array<double, 2>, 4> spans = {{{0, 1}, {1, 2}, {2, 3}, {3, 3.5}}};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(chart_.Series(s).Color(), kSeriesColors[static_cast<std::size_t>(s)]) << s;
    }
    // A second set-up after ticks starts again from the straight machine.
    view_.ShowGeometry(AfterTicks(3000));
    view_.SetUpScene();
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const LineSeries& series = chart_.Series(s);
        ASSERT_EQ(series.Count(), 2);
        EXPECT_EQ(series.XValue(0), spans[static_cast<std::size_t>(s)][0]);
        EXPECT_EQ(series.XValue(1), spans[static_cast<std::size_t>(s)][1]);
        EXPECT_EQ(series.YValue(0), 0);
        EXPECT_EQ(series.YValue(1), 0);
    }
    EXPECT_EQ(chart_.Series(kRing).Count(), 361);
}

TEST_F(PivotChartViewTest, PerimeterCircleIsSortedByX) {
    const LineSeries& ring = chart_.Series(kRing);
    ASSERT_EQ(ring.Count(), 361);
    for (int i = 1; i < ring.Count(); ++i) {
        ASSERT_LE(ring.XValue(i - 1), ring.XValue(i)) << i;
    }
    struct Expected {
        int index;
        double x, y;
    };
    for (const Expected& e : {Expected{0, -3.499996, 0.005574}, Expected{359, 3.499982, -0.011149},
                              Expected{360, 3.5, 0}}) {
        EXPECT_NEAR(ring.XValue(e.index), e.x, 5e-7) << e.index;
        EXPECT_NEAR(ring.YValue(e.index), e.y, 5e-7) << e.index;
    }
    EXPECT_EQ(ring.XValue(360), 3.5);
    EXPECT_EQ(ring.YValue(360), 0);
}

TEST_F(PivotChartViewTest, StartPicture) {
    const QImage image = Render(chart_);
    for (int k = 0; k < 4; ++k) {
        ExpectMarker(image, chart_.PixelOf(k, 0), kSeriesColors[static_cast<std::size_t>(k)],
                     "marker at x = " + std::to_string(k));
    }
    const QPoint tip = chart_.PixelOf(3.5, 0);
    EXPECT_EQ(BlackAround(image, tip), 0);
    // The ring's last point in x order, (3.5, 0), is not drawn: the tip shows the
    // overhang's line.
    EXPECT_EQ(At(image, tip), kSeriesColors[3]);
    ExpectMachinePicture(image);

    // The ring is drawn wider than high: each direction spans its own side of the plot.
    const QPoint centre = chart_.PixelOf(0, 0);
    EXPECT_GT(tip.x() - centre.x(), centre.y() - chart_.PixelOf(0, 3.5).y());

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
    const int titleBottom = chart_.PlotRect().top() - subtitleBand - 5;  // exclusive
    int blue = 0;
    for (int y = 2; y <= 647; ++y) {
        for (int x = 2; x <= 647; ++x) {
            const QPoint p(x, y);
            if (chart_.PlotRect().contains(p)) {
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
    const std::array<std::array<PivotPoint, 2>, 4> spans = {{{g.Centre, g.FirstTower},
                                                             {g.FirstTower, g.MiddleTower},
                                                             {g.MiddleTower, g.EndTower},
                                                             {g.EndTower, g.OverhangTip}}};
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const LineSeries& series = chart_.Series(s);
        for (int i = 0; i < 2; ++i) {
            const PivotPoint& p = spans[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            EXPECT_EQ(series.XValue(i), p.X);
            EXPECT_EQ(series.YValue(i), p.Y);
        }
    }
    ExpectMachinePicture(Render(chart_));
}

TEST_F(PivotChartViewTest, AGeometryThatMovesNothingLeavesThePicture) {
    // The first tick runs with no direction yet: the machine stays straight.
    const QImage start = Render(chart_);
    view_.ShowGeometry(AfterTicks(1));
    EXPECT_EQ(Render(chart_), start);

    const PivotGeometry g = AfterTicks(2500);
    view_.ShowGeometry(g);
    const QImage running = Render(chart_);
    EXPECT_NE(running, start);
    view_.ShowGeometry(g);
    EXPECT_EQ(Render(chart_), running);
    ExpectMachinePicture(running);
}

// The ring is painted last: where the overhang's line crosses it, the dots show.
TEST_F(PivotChartViewTest, RingDotsLieOverTheOverhang) {
    PivotGeometry g = AfterTicks(1);
    g.OverhangTip = {3.58, 0};
    view_.ShowGeometry(g);
    const QImage image = Render(chart_);
    const QPoint dot = Pixel(kRing, 359);  // (3.499982, -0.011149)
    ASSERT_LE(DistanceToSegment(dot, Pixel(3, 0), Pixel(3, 1)), 1.0);
    EXPECT_EQ(At(image, dot), kSeriesColors[kRing]);
}

TEST_F(PivotChartViewTest, OneTickCostsOnePaintShowingAllFourSpansMoved) {
    chart_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart_));
    PaintCounter paints(chart_);
    paints.Drain();

    view_.ShowGeometry(AfterTicks(3000));
    EXPECT_EQ(paints.Count(), 0);
    EXPECT_EQ(paints.Settle(), 1);
    ExpectMachinePicture(chart_.grab().toImage());
}

}  // namespace
