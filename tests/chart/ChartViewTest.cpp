// The chart's view under the mouse, in pixels of the chart, as any painter forwards it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Chart.h"

namespace {

struct ShownRange {
    double xMin, xMax, yMin, yMax;
    friend bool operator==(const ShownRange&, const ShownRange&) = default;
};

// A 650 x 650 chart, both axes fixed at -3.6 .. 3.6, with one line from A to B.
class ChartViewTest : public ::testing::Test {
  protected:
    static constexpr double kAx = -2, kAy = 2, kBx = 1, kBy = -1;
    static constexpr double kLimit = 3.6;

    void SetUp() override {
        chart_.SetSize(650, 650);
        chart_.LeftAxis().SetMinMax(-kLimit, kLimit);
        chart_.BottomAxis().SetMinMax(-kLimit, kLimit);
        LineSeries& series = chart_.AddSeries();
        series.AddXY(kAx, kAy);
        series.AddXY(kBx, kBy);
    }

    void Drag(ChartButton button, ChartPoint from, ChartPoint to) {
        chart_.MousePress(button, from);
        chart_.MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
        chart_.MouseMove(to);
        chart_.MouseRelease(button, to);
    }

    ShownRange Shown() const {
        return {chart_.BottomAxis().ShownMinimum(), chart_.BottomAxis().ShownMaximum(),
                chart_.LeftAxis().ShownMinimum(), chart_.LeftAxis().ShownMaximum()};
    }

    ChartPoint Centre() const {
        const ChartRect plot = chart_.PlotRect();
        return {plot.Left + plot.Width / 2, plot.Top + plot.Height / 2};
    }

    // Finite, the right way round, no narrower than the zoom allows and within the limits
    // widened by their own width on each side.
    void ExpectSane(const std::string& what) const {
        const ChartRect plot = chart_.PlotRect();
        const struct {
            const ChartAxis& axis;
            int pixels;
        } axes[] = {{chart_.BottomAxis(), plot.Width}, {chart_.LeftAxis(), plot.Height}};
        for (const auto& [axis, pixels] : axes) {
            const double min = axis.ShownMinimum();
            const double max = axis.ShownMaximum();
            ASSERT_TRUE(std::isfinite(min) && std::isfinite(max)) << what;
            ASSERT_LT(min, max) << what;
            const double narrowest = 2 * kLimit * Chart::kMinimumViewPixels / (pixels - 1);
            ASSERT_GE(max - min, narrowest * (1 - 1e-9)) << what;
            ASSERT_GE(min, -3 * kLimit - 1e-9) << what;
            ASSERT_LE(max, 3 * kLimit + 1e-9) << what;
        }
    }

    Chart chart_;
};

void ExpectNear(ChartPoint actual, ChartPoint expected, int tolerance) {
    EXPECT_LE(std::abs(actual.X - expected.X), tolerance) << actual.X << " vs " << expected.X;
    EXPECT_LE(std::abs(actual.Y - expected.Y), tolerance) << actual.Y << " vs " << expected.Y;
}

TEST_F(ChartViewTest, GesturesZoomRestoreAndScroll) {
    const ChartPoint a = chart_.PixelOf(kAx, kAy);
    const ChartPoint b = chart_.PixelOf(kBx, kBy);
    Drag(ChartButton::Left, a, b);
    EXPECT_TRUE(chart_.ViewChanged());
    ExpectNear(chart_.PixelOf(kAx, kAy), {chart_.PlotRect().Left, chart_.PlotRect().Top}, 2);
    ExpectNear(chart_.PixelOf(kBx, kBy), {chart_.PlotRect().Right(), chart_.PlotRect().Bottom()},
               2);
    Drag(ChartButton::Left, Centre(), {Centre().X - 17, Centre().Y - 17});
    EXPECT_FALSE(chart_.ViewChanged());
    EXPECT_EQ(Shown(), (ShownRange{-kLimit, kLimit, -kLimit, kLimit}));

    Drag(ChartButton::Right, Centre(), {Centre().X + 40, Centre().Y - 30});
    ExpectNear(chart_.PixelOf(kAx, kAy), {a.X + 40, a.Y - 30}, 1);
    EXPECT_TRUE(chart_.Wheel(-120));
    EXPECT_TRUE(chart_.Wheel(120));
    Drag(ChartButton::Right, Centre(), {Centre().X - 40, Centre().Y + 30});
    EXPECT_EQ(chart_.PixelOf(kAx, kAy), a);

    // What the chart leaves to the window: other buttons, presses outside the plot, a wheel
    // turned sideways, a release of a button that is not dragging.
    EXPECT_FALSE(chart_.MousePress(ChartButton::Other, Centre()));
    EXPECT_FALSE(chart_.MousePress(ChartButton::Left, {5, 5}));
    EXPECT_FALSE(chart_.MouseMove(Centre()));
    EXPECT_FALSE(chart_.Wheel(0));
    EXPECT_TRUE(chart_.MousePress(ChartButton::Left, Centre()));
    EXPECT_FALSE(chart_.MousePress(ChartButton::Right, Centre()));
    EXPECT_FALSE(chart_.MouseRelease(ChartButton::Right, Centre()));
    EXPECT_TRUE(chart_.RubberBandVisible());
    EXPECT_TRUE(chart_.MouseRelease(ChartButton::Left, Centre()));
    EXPECT_FALSE(chart_.RubberBandVisible());
    EXPECT_EQ(chart_.BottomAxis().Minimum(), -kLimit);
    EXPECT_EQ(chart_.LeftAxis().Maximum(), kLimit);
}

// The drag threshold: a left drag zooms or restores only beyond 16 pixels each way, and only
// from inside the plot; the other directions do nothing.
TEST_F(ChartViewTest, LeftDragsThatDoNotZoom) {
    struct Case {
        std::string name;
        bool zoomedBefore;
        ChartPoint from;
        ChartPoint offset;
        bool restores;
    };
    const ChartPoint mid = Centre();
    const std::vector<Case> cases = {
        {"down-right, only 16 across", false, mid, {16, 100}, false},
        {"down-right, only 16 down", false, mid, {100, 16}, false},
        {"starting outside the plot", false, {5, 5}, {300, 300}, false},
        {"up-left, only 16 across", true, mid, {-16, -100}, false},
        {"up-right", true, mid, {100, -100}, false},
        {"down-left", true, mid, {-100, 100}, false},
        {"up-left, 17 each way, restores the limits", true, mid, {-17, -17}, true},
        {"up-left on an unzoomed view", false, mid, {-100, -100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart_.RestoreView();
        if (c.zoomedBefore) {
            Drag(ChartButton::Left, chart_.PixelOf(kAx, kAy), chart_.PixelOf(kBx, kBy));
            ASSERT_TRUE(chart_.ViewChanged());
        }
        const ShownRange before = Shown();
        Drag(ChartButton::Left, c.from, {c.from.X + c.offset.X, c.from.Y + c.offset.Y});
        if (c.restores) {
            EXPECT_FALSE(chart_.ViewChanged());
            EXPECT_EQ(Shown(), (ShownRange{-kLimit, kLimit, -kLimit, kLimit}));
        } else {
            EXPECT_EQ(Shown(), before);
        }
        EXPECT_EQ(chart_.BottomAxis().Minimum(), -kLimit);
        EXPECT_EQ(chart_.BottomAxis().Maximum(), kLimit);
        EXPECT_EQ(chart_.LeftAxis().Minimum(), -kLimit);
        EXPECT_EQ(chart_.LeftAxis().Maximum(), kLimit);
    }
}

// Left drags into the same spot, again and again: the zoom stops while the view still
// shows a few pixels' worth of the limits, and the picture stays spread over the plot
// instead of collapsing into its lower-left corner.
TEST_F(ChartViewTest, ZoomingIntoOneSpotStopsBeforeTheViewCollapses) {
    const ShownRange start = Shown();
    ShownRange last = start;
    int zooms = 0;
    for (int i = 0; i < 200; ++i) {
        Drag(ChartButton::Left, Centre(), {Centre().X + 200, Centre().Y + 150});
        ExpectSane("zoom " + std::to_string(i));
        if (!(Shown() == last)) {
            ++zooms;
            last = Shown();
        }
    }
    EXPECT_GE(zooms, 3);
    EXPECT_LT(zooms, 200);
    // The view's middle is drawn in the plot's middle, its ends on the plot's edges.
    const ChartRect plot = chart_.PlotRect();
    const double midX = (last.xMin + last.xMax) / 2;
    const double midY = (last.yMin + last.yMax) / 2;
    ExpectNear(chart_.PixelOf(midX, midY), Centre(), 1);
    EXPECT_EQ(chart_.PixelOf(last.xMin, last.yMin), (ChartPoint{plot.Left, plot.Bottom()}));
    EXPECT_EQ(chart_.PixelOf(last.xMax, last.yMax), (ChartPoint{plot.Right(), plot.Top}));
}

// The keys a focused chart answers, and two fingers: the arrows show what lies that way, the
// zoom keys and a pinch keep the value under their centre where it is, and zooming out ends
// at the limits.
TEST_F(ChartViewTest, KeysAndPinchesScrollAndZoomAroundAPoint) {
    const ChartPoint a = chart_.PixelOf(kAx, kAy);
    const int across = static_cast<int>(std::lround(0.1 * chart_.PlotRect().Width));
    const int down = static_cast<int>(std::lround(0.1 * chart_.PlotRect().Height));
    const struct {
        ChartKey key;
        ChartPoint moved;
    } arrows[] = {{ChartKey::Left, {across, 0}},
                  {ChartKey::Right, {-across, 0}},
                  {ChartKey::Up, {0, down}},
                  {ChartKey::Down, {0, -down}}};
    for (const auto& arrow : arrows) {
        chart_.RestoreView();
        EXPECT_TRUE(chart_.Key(arrow.key));
        ExpectNear(chart_.PixelOf(kAx, kAy), {a.X + arrow.moved.X, a.Y + arrow.moved.Y}, 1);
    }

    chart_.RestoreView();
    const ChartPoint middle = Centre();
    EXPECT_TRUE(chart_.Key(ChartKey::ZoomIn));
    EXPECT_TRUE(chart_.ViewChanged());
    EXPECT_NEAR(chart_.BottomAxis().ShownMaximum() - chart_.BottomAxis().ShownMinimum(),
                2 * kLimit / 1.25, 1e-9);
    EXPECT_TRUE(chart_.Key(ChartKey::ZoomOut));
    EXPECT_TRUE(chart_.Key(ChartKey::ZoomOut));  // past the limits: the limits
    EXPECT_FALSE(chart_.ViewChanged());
    EXPECT_TRUE(chart_.Key(ChartKey::ZoomIn));
    EXPECT_TRUE(chart_.Key(ChartKey::Restore));
    EXPECT_EQ(Shown(), (ShownRange{-kLimit, kLimit, -kLimit, kLimit}));

    // The point of the plane under the pinch's centre stays under it, however far it zooms in.
    const ChartRect plot = chart_.PlotRect();
    const double x = -kLimit + 2 * kLimit * (a.X - plot.Left) / (plot.Width - 1);
    const double y = kLimit - 2 * kLimit * (a.Y - plot.Top) / (plot.Height - 1);
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(chart_.Pinch(a, 1.5));
        ExpectNear(chart_.PixelOf(x, y), a, 1);
        ExpectSane("pinch " + std::to_string(i));
    }
    EXPECT_TRUE(chart_.Pinch(middle, 1e-6));
    EXPECT_FALSE(chart_.ViewChanged());
    // What the chart leaves alone: a centre outside the plot, a factor that is no factor.
    for (const double factor : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(chart_.Pinch(middle, factor)) << factor;
    }
    EXPECT_FALSE(chart_.Pinch({2, 2}, 2));
    EXPECT_FALSE(chart_.ViewChanged());
}

// Any sequence of presses, moves, releases, wheel turns, keys and pinches keeps the view
// sane.
TEST_F(ChartViewTest, AnyGestureSequenceKeepsTheViewSane) {
    std::mt19937 random(20261216);
    const ChartRect plot = chart_.PlotRect();
    std::uniform_int_distribution<int> x(-50, plot.Right() + 80);
    std::uniform_int_distribution<int> y(-50, plot.Bottom() + 80);
    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_int_distribution<int> notches(-40, 40);
    const ChartButton buttons[] = {ChartButton::Left, ChartButton::Right, ChartButton::Other};
    for (int run = 0; run < 200; ++run) {
        chart_.RestoreView();
        for (int step = 0; step < 300; ++step) {
            const ChartPoint at{x(random), y(random)};
            const ChartButton button = buttons[action(random) % 3];
            switch (action(random)) {
                case 0:
                case 1:
                    chart_.MousePress(button, at);
                    break;
                case 2:
                case 3:
                case 4:
                    chart_.MouseMove(at);
                    break;
                case 5:
                case 6:
                    chart_.MouseRelease(button, at);
                    break;
                case 7: {
                    // A zoom drag near the last spot, the likeliest way to shrink the view.
                    const ChartPoint from = chart_.PixelOf(0.3, -0.2);
                    Drag(ChartButton::Left, from, {from.X + 17 + step % 40, from.Y + 17});
                    break;
                }
                case 8:
                    if (step % 2 == 0) {
                        chart_.Key(static_cast<ChartKey>(step % 7));
                    } else {
                        chart_.Pinch(at, std::exp(notches(random) / 10.0));
                    }
                    break;
                default:
                    chart_.Wheel(notches(random) * 30);
                    break;
            }
            ExpectSane("run " + std::to_string(run) + ", step " + std::to_string(step));
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

}  // namespace
