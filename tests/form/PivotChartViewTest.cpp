// The view's points on the platform-free Chart1; the pictures they make are painted and
// checked with the Qt painter (tests/window).
#include <gtest/gtest.h>

#include <array>

#include "Chart.h"
#include "Chart1Settings.h"
#include "PivotChartView.h"
#include "PivotModel.h"
#include "PivotRun.h"

namespace {

constexpr int kRing = 4;

TEST(Chart1SettingsTest, CreationLimitsAcceptTheSceneOrder) {
    Chart chart;
    ApplyChart1Settings(chart);
    EXPECT_EQ(chart.LeftAxis().Minimum(), -3.6);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 3.6);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 24);
    ASSERT_EQ(chart.SeriesCount(), 5);
    EXPECT_EQ(chart.TitleText(), "piv\xC3\xB4");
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

// The main window's chart as its creation handler leaves it.
class PivotChartViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ApplyChart1Settings(chart_);
        view_.SetUpScene();
        view_.AddPerimeterCircle();
    }

    Chart chart_;
    PivotChartView view_{chart_};
};

TEST_F(PivotChartViewTest, SceneHoldsTheStraightMachineInTheSeriesColours) {
    const std::array<ChartColor, 5> colors = {
        ChartColor::FromRgb(0x4466A3), ChartColor::FromRgb(0xF39C35), ChartColor::FromRgb(0xF14C14),
        ChartColor::FromRgb(0x4E97A8), ChartColor::FromRgb(0x2B406B)};
    const std::array<std::array<double, 2>, 4> spans = {{{0, 1}, {1, 2}, {2, 3}, {3, 3.5}}};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(chart_.Series(s).Color(), colors[static_cast<std::size_t>(s)]) << s;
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

// With the machine pointing left each span keeps its points at their indexes: point 0 the
// inner end, although point 1 now has the smaller x.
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
        ASSERT_EQ(series.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const PivotPoint& p = spans[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            EXPECT_EQ(series.XValue(i), p.X);
            EXPECT_EQ(series.YValue(i), p.Y);
        }
    }
    EXPECT_EQ(chart_.Series(kRing).Count(), 361);
}

}  // namespace
