#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include "ChartPixels.h"
#include "ChartWidget.h"
#include "QtTestSupport.h"

namespace {

struct ShownRange {
    double xMin, xMax, yMin, yMax;
    friend bool operator==(const ShownRange&, const ShownRange&) = default;
};

// The mouse through the Qt painter: a shown 650 x 650 chart, both axes fixed at -3.6 .. 3.6, with
// one line from A to B.
class ChartMouseTest : public ::testing::Test {
  protected:
    static constexpr double kAx = -2, kAy = 2, kBx = 1, kBy = -1;

    void SetUp() override {
        widget_.resize(650, 650);
        chart_.LeftAxis().SetMinMax(-3.6, 3.6);
        chart_.BottomAxis().SetMinMax(-3.6, 3.6);
        series_ = &chart_.AddSeries();
        series_->AddXY(kAx, kAy);
        series_->AddXY(kBx, kBy);
        widget_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
    }

    void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(&widget_, button, {}, from);
        QTest::mouseMove(&widget_, (from + to) / 2);
        QTest::mouseMove(&widget_, to);
        QTest::mouseRelease(&widget_, button, {}, to);
    }

    void Wheel(int angle) {
        const QPointF at = ToQ(chart_.PlotRect()).center();
        QWheelEvent event(at, widget_.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget_, &event);
    }

    ShownRange Shown() const {
        return {chart_.BottomAxis().ShownMinimum(), chart_.BottomAxis().ShownMaximum(),
                chart_.LeftAxis().ShownMinimum(), chart_.LeftAxis().ShownMaximum()};
    }

    void ExpectLimitsKept() const {
        EXPECT_EQ(chart_.BottomAxis().Minimum(), -3.6);
        EXPECT_EQ(chart_.BottomAxis().Maximum(), 3.6);
        EXPECT_EQ(chart_.LeftAxis().Minimum(), -3.6);
        EXPECT_EQ(chart_.LeftAxis().Maximum(), 3.6);
    }

    QPoint A() const { return ToQ(chart_.PixelOf(kAx, kAy)); }
    QPoint B() const { return ToQ(chart_.PixelOf(kBx, kBy)); }
    void ZoomToAB() { Drag(Qt::LeftButton, A(), B()); }

    ChartWidget widget_;
    Chart& chart_ = widget_.chart();
    LineSeries* series_ = nullptr;
};

void ExpectNear(QPoint actual, QPoint expected, int tolerance) {
    EXPECT_LE(std::abs(actual.x() - expected.x()), tolerance)
        << actual.x() << " vs " << expected.x();
    EXPECT_LE(std::abs(actual.y() - expected.y()), tolerance)
        << actual.y() << " vs " << expected.y();
}

TEST_F(ChartMouseTest, LeftDragDownRightZoomsIntoTheRectangle) {
    ZoomToAB();
    EXPECT_TRUE(chart_.ViewChanged());
    // The dragged corners now sit on the plot's corners (each was rounded to a pixel before
    // the zoom magnified it).
    ExpectNear(A(), ToQ(chart_.PlotRect()).topLeft(), 2);
    ExpectNear(B(), ToQ(chart_.PlotRect()).bottomRight(), 2);
    ExpectLimitsKept();

    // The view stays while values change.
    const ShownRange zoomed = Shown();
    series_->SetXValue(1, 0.5);
    series_->AddXY(3, 3);
    EXPECT_EQ(Shown(), zoomed);

    // A limit the program sets shows that axis at its limits again.
    chart_.LeftAxis().SetMaximum(3.6);
    EXPECT_EQ(chart_.LeftAxis().ShownMaximum(), 3.6);
    EXPECT_EQ(chart_.BottomAxis().ShownMinimum(), zoomed.xMin);
}

TEST_F(ChartMouseTest, RightDragScrollsWithThePointer) {
    const QPoint a = A();
    const QPoint mid = ToQ(chart_.PlotRect()).center();
    Drag(Qt::RightButton, mid, mid + QPoint(40, -30));
    EXPECT_TRUE(chart_.ViewChanged());
    ExpectNear(A(), a + QPoint(40, -30), 1);
    ExpectLimitsKept();
    Drag(Qt::RightButton, mid, mid - QPoint(40, -30));
    EXPECT_EQ(A(), a);
}

TEST_F(ChartMouseTest, WheelScrollsUpAndDown) {
    const QPoint a = A();
    const int step = static_cast<int>(std::lround(0.1 * ToQ(chart_.PlotRect()).height()));
    Wheel(120);  // forward shows what lies above
    ExpectNear(A(), a + QPoint(0, step), 1);
    EXPECT_EQ(A().x(), a.x());
    Wheel(-120);
    EXPECT_EQ(A(), a);
    ExpectLimitsKept();
}

TEST_F(ChartMouseTest, RubberBandShowsWhileDragging) {
    const QPoint from = ToQ(chart_.PixelOf(1.5, 3));
    const QPoint to = ToQ(chart_.PixelOf(3, 2));
    const auto darkOnTopEdge = [&] {
        const QImage image = widget_.grab().toImage();
        int dark = 0;
        for (int x = from.x(); x <= to.x(); ++x) {
            dark += qGray(image.pixel(x, from.y())) < 128;
        }
        return dark;
    };
    QTest::mousePress(&widget_, Qt::LeftButton, {}, from);
    QTest::mouseMove(&widget_, to);
    EXPECT_GE(darkOnTopEdge(), (to.x() - from.x()) / 4);  // dotted
    // Released short of a zoom: the band goes and nothing else changes.
    QTest::mouseRelease(&widget_, Qt::LeftButton, {}, from + QPoint(10, 10));
    EXPECT_EQ(darkOnTopEdge(), 0);
    EXPECT_FALSE(chart_.ViewChanged());
}

}  // namespace
