#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "DutyCycle.h"
#include "PivotArithmetic.h"
#include "PivotModel.h"

namespace {

constexpr int kCounterClockwise = 1;
constexpr int kClockwise = -1;

// Drives a model the way the window does: percent timer, one tick, then the direction
// for the next tick. The first tick therefore runs with direction 0.
struct Drive {
    PivotModel model;
    PivotGeometry geometry;
    int tick = 0;

    Drive(double percent, int direction) : percent_(percent), direction_(direction) {
        model.Reset();
    }
    void Tick() {
        geometry = model.Tick(percent_, direction_);
        ++tick;
    }
    void To(int target) {
        while (tick < target) {
            Tick();
        }
    }
    void SetDirection(int direction) { direction_ = direction; }

  private:
    double percent_;
    int direction_;
};

TEST(PivotModel, StartsAllZeroAndResetKeepsTimeAndSettings) {
    PivotModel fresh;
    EXPECT_EQ(fresh.RelativeTime, 0);
    EXPECT_EQ(fresh.PercentTimer, 0);
    EXPECT_EQ(fresh.EndTowerAngle, 0);
    EXPECT_EQ(fresh.Direction, 0);
    EXPECT_EQ(fresh.TipX, 0);

    Drive run(100, kCounterClockwise);
    run.To(150);  // both inner towers latched by now
    ASSERT_EQ(run.model.MiddleTowerLatch, 1);
    ASSERT_EQ(run.model.FirstTowerLatch, 1);
    const PivotModel before = run.model;
    run.model.Reset();
    EXPECT_EQ(run.model.EndTowerAngle, 0);
    EXPECT_EQ(run.model.MiddleTowerAngle, 0);
    EXPECT_EQ(run.model.FirstTowerAngle, 0);
    EXPECT_EQ(run.model.MiddleTowerLatch, 0);
    EXPECT_EQ(run.model.FirstTowerLatch, 0);
    EXPECT_EQ(run.model.RelativeTime, before.RelativeTime);
    EXPECT_EQ(run.model.PercentTimer, before.PercentTimer);
    EXPECT_EQ(run.model.Direction, before.Direction);
}

TEST(PivotModel, ReportsWhichArithmeticItUses) {
    // The all-double form would store 0.8999999999999999 after three ticks.
    PivotModel model;
    for (int i = 0; i < 3; ++i) {
        model.AdvanceRelativeTime();
    }
    EXPECT_EQ(model.RelativeTime, pivot_arithmetic::kExtendedForm ? 0.9 : 0.8999999999999999)
        << pivot_arithmetic::kFormName;
}

TEST(RelativeTime, RunsThroughTheSameDoublesEveryCycle) {
    struct Row {
        int tick;
        double value;
    };
    const std::vector<Row> rows = {
        {1, 0.3},
        {3, 0.9},
        {10, 2.9999999999999996},
        {100, 30.00000000000005},
        {101, 30.30000000000005},
        {143, 42.89999999999995},
        {200, 59.99999999999979},
        {333, 99.89999999999941},
        {334, 0},
        {335, 0.3},
        {667, 99.89999999999941},
        {668, 0},
        {1002, 0},
        {1002 + 101, 30.30000000000005},
    };
    PivotModel model;
    int tick = 0;
    for (const Row& row : rows) {
        double value = 0;
        while (tick < row.tick) {
            value = model.AdvanceRelativeTime();
            ++tick;
        }
        EXPECT_EQ(value, row.value) << "tick " << row.tick;
        EXPECT_EQ(model.RelativeTime, row.value) << "tick " << row.tick;
    }
}

TEST(RelativeTime, OnlyASumAboveOneHundredStartsANewCycle) {
    PivotModel model;
    model.RelativeTime = 99.7;  // + 0.3 is exactly 100
    EXPECT_EQ(model.AdvanceRelativeTime(), 100);
    model.RelativeTime = 99.70000000000002;
    EXPECT_EQ(model.AdvanceRelativeTime(), 0);
}

// Moving ticks of the end tower per 334-tick cycle, worked out from the cycle's values: the
// reset tick at exactly 0, then 0.3, 0.6, ... with the drift of the double sums (the 100th
// value is 30.00000000000005, the 101st 30.30000000000005, the 200th 59.99999999999979, the
// 333rd and largest 99.89999999999941). A tick moves when its value does not exceed the
// percent timer.
struct DutyRow {
    double percent;
    int moving;
};
const std::vector<DutyRow> kDutyRows = {
    {-std::numeric_limits<double>::infinity(), 0},
    {-1e300, 0},
    {-0.5, 0},
    {-std::numeric_limits<double>::denorm_min(), 0},  // just below the reset tick's 0
    {0, 1},                                           // the reset tick only
    {std::nextafter(0.3, 0.0), 1},
    {0.3, 2},  // the stored 0.3 is the double nearest 0.3: equal, so it moves
    {10, 34},
    {30, 100},  // not 101: the 100th value exceeds 30
    {30.3, 101},
    {30.30000000000005, 102},  // exactly the 101st value
    {50, 167},
    {60, 201},  // the 200th value is below 60
    {99.8, 333},
    {std::nextafter(99.89999999999941, 0.0), 333},
    {99.89999999999941, 334},
    {99.9, 334},
    {100, 334},
    {150, 334},
    {1e300, 334},
    {std::numeric_limits<double>::infinity(), 334},
};

TEST(EndTowerDuty, MovingTicksPerCycle) {
    for (const DutyRow& row : kDutyRows) {
        Drive run(row.percent, kCounterClockwise);
        run.To(333);  // the next tick is a reset tick: a whole cycle follows
        int moving = 0;
        for (int i = 0; i < 334; ++i) {
            const double before = run.model.EndTowerAngle;
            run.Tick();
            moving += run.model.EndTowerAngle != before ? 1 : 0;
        }
        EXPECT_EQ(moving, row.moving) << "percent " << row.percent;
    }
}

// The same cycle read without running the towers, as the summary and the water figures do.
TEST(EndTowerDuty, DutyCycleAtReadsTheCycleFromItsResetTick) {
    for (const DutyRow& row : kDutyRows) {
        const DutyCycle cycle = DutyCycleAt(row.percent);
        EXPECT_EQ(cycle.length, 334) << "percent " << row.percent;
        EXPECT_EQ(cycle.moving, row.moving) << "percent " << row.percent;
    }
}

TEST(EndTowerDuty, PercentZeroMovesOnlyOnResetTicks) {
    Drive run(0, kCounterClockwise);
    run.To(20000);
    EXPECT_EQ(run.model.EndTowerAngle, 2.9499999999999975);  // 59 reset ticks
    EXPECT_EQ(run.model.MiddleTowerAngle, 0);
    EXPECT_EQ(run.model.FirstTowerAngle, 0);
}

TEST(WorkedRun, FirstThreeTicks) {
    struct Row {
        int tick;
        double relativeTime, endAngle, endX, endY, tipX, tipY, span3;
    };
    const std::vector<Row> rows = {
        {1, 0.3, 0, 3, 0, 3.5, 0, 0},
        {2, 0.6, 0.05, 2.999999, 0.002617, 3.499998, 0.003925, 0.150000},
        {3, 0.9, 0.1, 2.999995, 0.005233, 3.499993, 0.007850, 0.299998},
    };
    Drive run(100, kCounterClockwise);
    for (const Row& row : rows) {
        run.To(row.tick);
        const PivotModel& m = run.model;
        const PivotGeometry& g = run.geometry;
        SCOPED_TRACE(row.tick);
        EXPECT_EQ(m.RelativeTime, row.relativeTime);
        EXPECT_EQ(m.EndTowerAngle, row.endAngle);
        EXPECT_NEAR(g.EndTower.X, row.endX, 5e-7);
        EXPECT_NEAR(g.EndTower.Y, row.endY, 5e-7);
        EXPECT_NEAR(g.OverhangTip.X, row.tipX, 5e-7);
        EXPECT_NEAR(g.OverhangTip.Y, row.tipY, 5e-7);
        EXPECT_NEAR(m.Span3Heading, row.span3, 5e-7);
        EXPECT_EQ(m.MiddleMisalignment, m.Span3Heading);
        EXPECT_EQ(g.Centre, (PivotPoint{0, 0}));
        EXPECT_EQ(g.FirstTower, (PivotPoint{1, 0}));
        EXPECT_EQ(g.MiddleTower, (PivotPoint{2, 0}));
        EXPECT_EQ(m.Span1Heading, 0);
        EXPECT_EQ(m.Span2Heading, 0);
        EXPECT_EQ(m.FirstMisalignment, 0);
    }
}

// One row per event of a run; an empty field is not checked.
struct Event {
    int tick;
    std::optional<double> middleMisalignment, firstMisalignment;  // to six decimals
    std::optional<double> middleAngle, firstAngle;                // to 1e-9
    std::optional<int> middleLatch, firstLatch;
};

void ExpectEvents(Drive& run, const std::vector<Event>& events) {
    for (const Event& e : events) {
        run.To(e.tick);
        const PivotModel& m = run.model;
        SCOPED_TRACE(e.tick);
        auto near = [](std::optional<double> expected, double actual, double tolerance) {
            if (expected) {
                EXPECT_NEAR(actual, *expected, tolerance);
            }
        };
        near(e.middleMisalignment, m.MiddleMisalignment, 5e-7);
        near(e.firstMisalignment, m.FirstMisalignment, 5e-7);
        near(e.middleAngle, m.MiddleTowerAngle, 1e-9);
        near(e.firstAngle, m.FirstTowerAngle, 1e-9);
        near(e.middleLatch, m.MiddleTowerLatch, 0);
        near(e.firstLatch, m.FirstTowerLatch, 0);
    }
}

TEST(WorkedRun, AlignmentStartsAndReleasesOnTheirTicks) {
    Drive run(100, kCounterClockwise);
    const auto none = std::nullopt;
    ExpectEvents(run, {
                          {68, 9.993500, none, 0, 0, 0, 0},
                          {69, 10.140954, none, 0.1, 0, 1, 0},
                          {70, none, none, 0.2, none, 1, none},
                          {119, none, none, none, 0, none, 0},
                          {120, none, 10.160028, none, 0.15, none, 1},
                          {195, -10.012486, none, 12.7, none, 0, none},
                          {196, none, none, 12.7, none, 0, none},
                          {239, none, -10.258849, none, 18.0, none, 0},
                          {286, none, none, 12.7, none, 0, none},
                          {287, 10.048959, none, 12.8, none, 1, none},
                          {1687, none, -4.006084, none, none, none, none},
                      });
}

TEST(WorkedRun, InnerPointsLagTheirAnglesByOneTick) {
    Drive run(100, kCounterClockwise);
    run.To(69);
    EXPECT_EQ(run.model.MiddleTowerAngle, 0.1);
    EXPECT_EQ(run.geometry.MiddleTower, (PivotPoint{2, 0}));
    run.To(70);
    EXPECT_NEAR(run.geometry.MiddleTower.X, 1.999997, 5e-7);
    EXPECT_NEAR(run.geometry.MiddleTower.Y, 0.003489, 5e-7);
    // The end tower and the tip follow this tick's angle.
    const double radians = 3.14 * run.model.EndTowerAngle / 180;
    EXPECT_NEAR(run.geometry.EndTower.X, 3 * std::cos(radians), 1e-12);
}

TEST(WorkedRun, FoldTakesOutTheJumpOfAVerticalFirstSpan) {
    Drive run(100, kCounterClockwise);
    run.To(1686);
    const double span1Before = run.model.Span1Heading;
    run.To(1687);
    // Span 1 has just passed the vertical: its heading jumped from near +90 to near -90.
    EXPECT_GT(span1Before, 85);
    EXPECT_LT(run.model.Span1Heading, -85);
    EXPECT_NEAR(run.model.Span2Heading - run.model.Span1Heading, 175.993916, 5e-7);
    EXPECT_NEAR(run.model.FirstMisalignment, -4.006084, 5e-7);
}

TEST(WorkedRun, EachTowerWrapsToZeroAfterItsFirstTurn) {
    struct Row {
        int tick;
        double PivotModel::*angle;
        double before;
    };
    const std::vector<Row> rows = {
        {7201, &PivotModel::EndTowerAngle, 359.95000000004757},
        {7210, &PivotModel::MiddleTowerAngle, 359.90000000001334},
        {7226, &PivotModel::FirstTowerAngle, 359.9999999999911},
    };
    Drive run(100, kCounterClockwise);
    for (const Row& row : rows) {
        run.To(row.tick - 1);
        EXPECT_EQ(run.model.*row.angle, row.before) << row.tick;
        run.Tick();
        EXPECT_EQ(run.model.*row.angle, 0) << row.tick;
    }
}

TEST(ClockwiseRun, FirstStepsLandOn360) {
    Drive run(100, kClockwise);
    run.To(2);
    EXPECT_EQ(run.model.EndTowerAngle, 360);
    run.To(3);
    EXPECT_EQ(run.model.EndTowerAngle, 359.95);  // 360 itself is not wrapped
    ExpectEvents(run, {
                          {65, std::nullopt, std::nullopt, 0, 0, 0, 0},
                          {66, std::nullopt, std::nullopt, 360, 0, 1, 0},
                          {115, std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt, 0},
                          {116, std::nullopt, std::nullopt, std::nullopt, 360, std::nullopt, 1},
                      });
}

TEST(Alignment, ThresholdsAreStrictAndLatchesHoldNoDirection) {
    struct Row {
        int direction;
        double misalignment;
        int latch;
        bool steps;
        int latchAfter;
    };
    const std::vector<Row> rows = {
        {+1, 10, 0, false, 0},  // exactly 10 does not start
        {+1, 10.000000000000002, 0, true, 1},
        {-1, -10, 0, false, 0},
        {-1, -10.140954, 0, true, 1},
        {-1, 10.140954, 0, false, 0},  // a bend against the direction of travel
        {+1, 0, 1, true, 1},           // a latched tower keeps moving
        {+1, -10, 1, true, 1},         // exactly -10 does not release
        {+1, -10.012486, 1, true, 0},  // released, but makes its last step
        {-1, 10.012486, 1, true, 0},   // release tested with the new direction
        {-1, -10.012486, 1, true, 1},
        {0, 50, 0, false, 0},  // before the first direction is set
        {0, 50, 1, true, 1},
    };
    for (const Row& row : rows) {
        const auto decision = PivotModel::Align(row.direction, row.misalignment, row.latch);
        EXPECT_EQ(decision.Steps, row.steps) << row.direction << " " << row.misalignment;
        EXPECT_EQ(decision.Latch, row.latchAfter) << row.direction << " " << row.misalignment;
    }
}

TEST(Alignment, LatchedTowerReversingStepsTheNewWay) {
    Drive run(100, kCounterClockwise);
    run.To(100);
    ASSERT_EQ(run.model.MiddleTowerLatch, 1);
    run.SetDirection(kClockwise);  // read at the end of tick 101
    run.To(101);
    const double atReversal = run.model.MiddleTowerAngle;
    run.To(102);
    EXPECT_EQ(run.model.MiddleTowerAngle, static_cast<double>(atReversal - 0.1L));
    // It keeps stepping clockwise until the bend, seen clockwise, passes -10.
    while (run.model.MiddleTowerLatch == 1 && run.tick < 2000) {
        run.Tick();
    }
    ASSERT_EQ(run.model.MiddleTowerLatch, 0);
    EXPECT_GT(run.model.MiddleMisalignment, 10);
}

TEST(Fold, TakesJumpsBackToSmallBends) {
    struct Row {
        double raw, folded;
    };
    const std::vector<Row> rows = {
        {175.993916, 175.993916 - 180},
        {160, -20},
        {-175.5, 4.5},
        {15, 15},
        {-15, -15},
        {20, 20},
        {-20, -20},
        {200, 20},
        {-200, -20},
        {0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PivotModel::FoldMisalignment(row.raw), row.folded) << row.raw;
    }
    EXPECT_NEAR(PivotModel::FoldMisalignment(175.993916), -4.006084, 1e-12);
}

// x of a tower at `radius` on `angle`, computed as the model does.
double TowerX(double angle, int radius) {
    using namespace pivot_arithmetic;
    return static_cast<double>(Cos(ToRadians(angle)) * radius);
}

// Finds an inner angle near `near` and an outer angle whose tower has exactly the inner
// tower's x, so that the span between them stands exactly vertical.
struct VerticalPair {
    double inner, outer;
};
std::optional<VerticalPair> FindVerticalSpan(double near, int innerRadius, int outerRadius) {
    for (int k = 0; k < 20000; ++k) {
        const double inner = near + k * 1e-3;
        const double innerX = TowerX(inner, innerRadius);
        double radians = std::acos(innerX / outerRadius);
        radians = near > 180 ? 2 * std::numbers::pi - radians : radians;
        double outer = radians * 180 / 3.14;
        for (int i = 0; i < 64; ++i) {
            outer = std::nextafter(outer, 0.0);
        }
        for (int i = 0; i < 128; ++i, outer = std::nextafter(outer, 400.0)) {
            if (TowerX(outer, outerRadius) == innerX) {
                return VerticalPair{inner, outer};
            }
        }
    }
    return std::nullopt;
}

TEST(VerticalSpan, TakesTheLimitingHeadingAndTheTickGoesOn) {
    EXPECT_EQ(PivotModel::kVerticalHeading, 90.04564930671381);
    struct Row {
        const char* span;
        double near;  // where to look for the inner tower
        int innerRadius, outerRadius;
        double expectedHeading;
    };
    const std::vector<Row> rows = {
        {"span 3 up", 80, 2, 3, PivotModel::kVerticalHeading},
        {"span 2 up", 60, 1, 2, PivotModel::kVerticalHeading},
        {"span 2 down", 300, 1, 2, -PivotModel::kVerticalHeading},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.span);
        const auto pair = FindVerticalSpan(row.near, row.innerRadius, row.outerRadius);
        ASSERT_TRUE(pair.has_value());

        PivotModel model;
        model.Direction = 1;
        model.PercentTimer = -1;  // the end tower rests
        const bool span3 = row.outerRadius == 3;
        if (span3) {
            model.MiddleTowerAngle = pair->inner;
            model.EndTowerAngle = pair->outer;
        } else {
            model.FirstTowerAngle = pair->inner;
            model.MiddleTowerAngle = pair->outer;
            model.EndTowerAngle = pair->outer;
        }
        model.AdvanceRelativeTime();
        const PivotGeometry g = model.AdvanceTowers();
        ASSERT_EQ(span3 ? g.EndTower.X : g.MiddleTower.X, span3 ? g.MiddleTower.X : g.FirstTower.X);
        EXPECT_EQ(span3 ? model.Span3Heading : model.Span2Heading, row.expectedHeading);
        EXPECT_TRUE(std::isfinite(model.MiddleMisalignment));
        EXPECT_TRUE(std::isfinite(model.FirstMisalignment));
        EXPECT_TRUE(std::isfinite(g.OverhangTip.X) && std::isfinite(g.OverhangTip.Y));
        // The alignment rule still ran on the tick's bends.
        EXPECT_EQ(model.MiddleTowerLatch, model.MiddleMisalignment > 10 ? 1 : 0);
    }
}

}  // namespace
