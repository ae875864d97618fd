/*
 * Drives the pivot model through long pseudo-random runs and checks, tick by tick, properties that
 * must hold whatever the inputs. One test uses Tick and holds the state and the returned geometry
 * to fixed bounds. The other takes the tick apart into its separate calls and runs them beside a
 * newly built model given the same state, to show that nothing kept between ticks affects the
 * result. Assertions are fatal, so a run ends at its first bad tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PivotModel.h"

namespace {

// Long random schedules of percent-timer and direction changes: whatever the operator does,
// every tick leaves the state within its bounds.
TEST(PivotModelProperty, InvariantsHoldUnderRandomSchedules) {
    constexpr double kLargestRelativeTime = 99.89999999999941;
    constexpr double kHeadingLimit = 90.0457;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        // The range goes past both 0 and 100 on purpose, so out-of-range percents are exercised
        // too. The standard leaves the algorithm of the distributions open, so one seed may give
        // different schedules with different standard libraries.
        std::uniform_real_distribution<double> percentDraw(-20, 120);
        std::uniform_int_distribution<int> holdDraw(1, 3000);
        PivotModel model;
        model.Reset();
        double percent = 100;
        int direction = 1;
        int hold = holdDraw(random);
        for (int tick = 1; tick <= 200000; ++tick) {
            // The hold is drawn as at least 1, so this countdown always meets 0; a hold of 0 would
            // step to -1 and miss it. The average of about 1500 ticks gives some 130 changes per
            // seed.
            if (--hold == 0) {
                hold = holdDraw(random);
                switch (random() % 3) {
                    case 0:
                        percent = percentDraw(random);
                        break;
                    case 1:
                        direction = -direction;
                        break;
                    default:
                        percent = 100;
                        break;
                }
            }
            const PivotGeometry g = model.Tick(percent, direction);

            // A NaN in any of these numbers makes its comparison false, so it fails the test as
            // well.
            const bool ok = model.RelativeTime >= 0 && model.RelativeTime <= kLargestRelativeTime &&
                            model.EndTowerAngle >= 0 && model.EndTowerAngle <= 360 &&
                            model.MiddleTowerAngle >= 0 && model.MiddleTowerAngle <= 360 &&
                            model.FirstTowerAngle >= 0 && model.FirstTowerAngle <= 360 &&
                            (model.MiddleTowerLatch == 0 || model.MiddleTowerLatch == 1) &&
                            (model.FirstTowerLatch == 0 || model.FirstTowerLatch == 1) &&
                            std::fabs(model.Span1Heading) <= kHeadingLimit &&
                            std::fabs(model.Span2Heading) <= kHeadingLimit &&
                            std::fabs(model.Span3Heading) <= kHeadingLimit &&
                            g.Centre == PivotPoint{0, 0} &&
                            std::hypot(g.FirstTower.X, g.FirstTower.Y) <= 3.51 &&
                            std::hypot(g.MiddleTower.X, g.MiddleTower.Y) <= 3.51 &&
                            std::hypot(g.EndTower.X, g.EndTower.Y) <= 3.51 &&
                            std::hypot(g.OverhangTip.X, g.OverhangTip.Y) <= 3.51;
            ASSERT_TRUE(ok) << "tick " << tick << ": relative time " << model.RelativeTime
                            << ", angles " << model.EndTowerAngle << " " << model.MiddleTowerAngle
                            << " " << model.FirstTowerAngle << ", tip " << g.OverhangTip.X << " "
                            << g.OverhangTip.Y;
        }
    }
}

// The remembered positions must never change a result: a model that recomputes every tick
// from a copy of the state (which starts with nothing placed) agrees to the bit.
TEST(PivotModelProperty, ReusedPositionsEqualFreshOnes) {
    std::mt19937_64 random(7);
    PivotModel model;
    double percent = 100;
    int direction = 1;
    for (int tick = 1; tick <= 30000; ++tick) {
        if (random() % 500 == 0) {
            direction = -direction;
        }
        if (random() % 700 == 0) {
            percent = static_cast<double>(random() % 110);
        }
        // The copy must be taken before the model advances, so that both start the tick from the
        // same state. It gets the new percent, as the model does below, and no span headings, so
        // those compared at the end must come from this tick's calls.
        PivotModel fresh;
        fresh.RelativeTime = model.RelativeTime;
        fresh.PercentTimer = percent;
        fresh.EndTowerAngle = model.EndTowerAngle;
        fresh.MiddleTowerAngle = model.MiddleTowerAngle;
        fresh.FirstTowerAngle = model.FirstTowerAngle;
        fresh.MiddleTowerLatch = model.MiddleTowerLatch;
        fresh.FirstTowerLatch = model.FirstTowerLatch;
        fresh.Direction = model.Direction;

        model.SetPercentTimer(percent);
        model.AdvanceRelativeTime();
        const PivotGeometry g = model.AdvanceTowers();
        fresh.AdvanceRelativeTime();
        const PivotGeometry gFresh = fresh.AdvanceTowers();
        // The direction changes only after both have advanced. Set earlier, it would turn the
        // model but not the copy, which holds the old direction; this way it takes effect on the
        // next tick.
        model.SetDirection(direction);

        // Exact equality, with no tolerance: a reused position that differs even in the last bit
        // is an error.
        ASSERT_EQ(g, gFresh) << "tick " << tick;
        ASSERT_EQ(model.Span1Heading, fresh.Span1Heading) << "tick " << tick;
        ASSERT_EQ(model.Span2Heading, fresh.Span2Heading) << "tick " << tick;
        ASSERT_EQ(model.Span3Heading, fresh.Span3Heading) << "tick " << tick;
        ASSERT_EQ(model.MiddleTowerAngle, fresh.MiddleTowerAngle) << "tick " << tick;
        ASSERT_EQ(model.FirstTowerAngle, fresh.FirstTowerAngle) << "tick " << tick;
    }
}

}  // namespace
