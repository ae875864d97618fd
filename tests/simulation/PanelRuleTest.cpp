#include <gtest/gtest.h>

#include <algorithm>

#include "PanelRule.h"
#include "PivotConstants.h"
#include "PivotModel.h"

namespace {

using pivot_constants::kClockwise;
using pivot_constants::kCounterClockwise;
using Action = PanelRule::Action;

constexpr auto Reverse = PanelSettings::ReversingAt;
constexpr auto Stop = PanelSettings::StoppingAt;

// One move of the end tower, in model degrees, and what the panel does after it.
TEST(PanelRule, ActsOnTheEdgeAheadOnly) {
    const double step = pivot_constants::kEndTowerStep;
    const double at90 = ModelDegrees(90);
    struct Case {
        const char* name;
        PanelSettings settings;
        double from, to;
        Action action;
        std::int32_t direction = 0;
    };
    const Case cases[] = {
        {"ccw onto the far edge", Reverse(0, 90), at90 - step, at90, Action::Reverse, kClockwise},
        {"ccw short of it", Reverse(0, 90), at90 - 2 * step, at90 - step, Action::None},
        {"cw through the far edge, into the sector", Reverse(0, 90), at90 + step / 2,
         at90 - step / 2, Action::None},
        {"cw onto 0", Reverse(0, 90), step, 0, Action::Reverse, kCounterClockwise},
        // Where the rounded steps leave a machine that should stand on the edge.
        {"cw onto 0 but for rounding", Reverse(0, 90), step, 6.7e-15, Action::Reverse,
         kCounterClockwise},
        {"ccw onto the far edge but for rounding", Reverse(0, 90), at90 - step, at90 - 1e-13,
         Action::Reverse, kClockwise},
        {"stop at 0 cw but for rounding", Stop(0), step, 6.7e-15, Action::Stop},
        {"ccw through 0, into the sector", Reverse(0, 90), 360, 0, Action::None},
        {"ccw wrap onto an edge at 360", Reverse(270, 360), 360, 0, Action::Reverse, kClockwise},
        // The model never stands between 359.82 true degrees and 360: its wrap passes there.
        {"ccw wrap past an edge at 359.9", Reverse(300, 359.9), 360, 0, Action::Reverse,
         kClockwise},
        {"cw wrap past an edge at 359.9", Reverse(359.9, 100), 0, 360, Action::Reverse,
         kCounterClockwise},
        {"a sector across 0, cw onto its first edge", Reverse(270, 90), ModelDegrees(270) + step,
         ModelDegrees(270), Action::Reverse, kCounterClockwise},
        {"standing on an edge", Reverse(0, 90), at90, at90, Action::None},
        {"stop reached ccw", Stop(90), at90 - step / 2, at90 + step / 2, Action::Stop},
        {"stop reached cw", Stop(90), at90 + step / 2, at90 - step / 2, Action::Stop},
        {"stop at 360 on the wrap", Stop(360), 360, 0, Action::Stop},
        {"stop not yet", Stop(90), at90 - 2 * step, at90 - step, Action::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRule rule(c.settings, c.from);
        const PanelRule::Decision decision = rule.After(c.to);
        EXPECT_EQ(decision.action, c.action);
        if (c.action == Action::Reverse) {
            EXPECT_EQ(decision.direction, c.direction);
        }
    }
}

// The model between the panel's edges, from its start outside the sector: it travels on to
// the far edge, then sweeps back and forth, reaching each edge within a step and no further.
TEST(PanelRule, TheModelSweepsTheSectorBetweenItsEdges) {
    struct Case {
        double from, to;
        std::int32_t direction;
    };
    for (const Case& c : {Case{30, 60, kCounterClockwise}, Case{30, 60, kClockwise},
                          Case{300, 20, kCounterClockwise}, Case{0, 180, kCounterClockwise}}) {
        SCOPED_TRACE(testing::Message() << c.from << "," << c.to << " dir " << c.direction);
        PivotModel model;
        model.Reset();
        PanelRule rule(Reverse(c.from, c.to), model.EndTowerAngle);
        std::int32_t selected = c.direction;
        int reversals = 0;
        double lowest = 1e9, highest = -1e9;  // degrees past `from`, once inside
        for (int tick = 0; tick < 40000; ++tick) {
            model.Tick(100, selected);
            reversals += rule.Apply(model, selected).action == Action::Reverse ? 1 : 0;
            if (reversals > 0) {
                double past = TrueDegrees(model.EndTowerAngle) - c.from;
                past += past < -1 ? 360 : 0;
                lowest = std::min(lowest, past);
                highest = std::max(highest, past);
            }
        }
        const double width = c.to > c.from ? c.to - c.from : c.to + 360 - c.from;
        // 40000 ticks travel 2000 model degrees at percent 100, less at most a turn to reach
        // the sector.
        EXPECT_GE(reversals, (2000 - 360) / width - 1);
        // Each edge reached (but for the steps' rounding) and passed by less than a step.
        EXPECT_GE(lowest, -0.06);
        EXPECT_LE(lowest, 1e-9);
        EXPECT_GE(highest, width - 1e-9);
        EXPECT_LE(highest, width + 0.06);
    }
}

TEST(PanelRule, TrueAndModelDegrees) {
    EXPECT_NEAR(TrueDegrees(pivot_constants::kFullTurn), 359.82, 0.005);
    EXPECT_DOUBLE_EQ(TrueDegrees(ModelDegrees(123.4)), 123.4);
}

}  // namespace
