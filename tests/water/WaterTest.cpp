#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MachineFacts.h"
#include "PivotModel.h"
#include "WaterAccumulator.h"
#include "WaterRun.h"

namespace {

using namespace water;

WaterRunSettings AtPercent(double percent) {
    WaterRunSettings settings;
    settings.percent = percent;
    return settings;
}

// --- Mass balance -----------------------------------------------------------------------------

TEST(WaterMassBalance, TheGridHoldsFlowTimesTimeForAStopAndGoRun) {
    struct Case {
        const char* name;
        Pattern pattern;
        double wettedRadius;
        double cellSize;
        double spacing = water::kDefaultSpacing;
    };
    const Case cases[] = {
        {"elliptical", Pattern::Elliptical, 8, 1},
        {"triangular", Pattern::Triangular, 8, 1},
        {"coarse cells", Pattern::Elliptical, 8, 2.5},
        // Most circles hold no cell centre: the water must still land.
        {"a circle smaller than a cell", Pattern::Elliptical, 1, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterRunSettings settings = AtPercent(30);
        settings.direction = -1;
        settings.machine.pattern = c.pattern;
        settings.machine.wettedRadius = c.wettedRadius;
        settings.machine.cellSize = c.cellSize;
        settings.machine.sprinklerSpacing = c.spacing;
        ASSERT_EQ(CheckRun(settings), "");
        const WaterResult result = RunWater(settings);
        const WaterFigures& f = result.figures;
        const double applied =
            settings.machine.flow / 3600 * f.timing.tickSeconds * static_cast<double>(f.ticks);
        EXPECT_NEAR(f.appliedVolume, applied, applied * 1e-12);
        EXPECT_NEAR(result.grid.Volume(), applied, applied * 1e-9);
    }
}

// --- The accumulator alone --------------------------------------------------------------------

// A rigid, straight machine turning at constant speed: one full circle in `ticks` equal
// steps of true radians, the tip at 3.5 spans.
PivotGeometry Rigid(double radians) {
    const ModelFacts& facts = Facts();
    auto at = [&](const PivotPoint& straight) {
        return PivotPoint{straight.X * std::cos(radians), straight.X * std::sin(radians)};
    };
    return {{0, 0},
            at(facts.straight.FirstTower),
            at(facts.straight.MiddleTower),
            at(facts.straight.EndTower),
            at(facts.straight.OverhangTip)};
}

TEST(WaterAccumulatorAlone, ARigidMachineAtConstantSpeedIrrigatesEvenly) {
    const WaterSettings settings;
    constexpr int kTicks = 7200;
    constexpr double kTickSeconds = 2.5;
    WaterAccumulator water(settings, kTickSeconds, Facts().tipRadius());
    for (int tick = 0; tick < kTicks; ++tick) {
        water.Add(Rigid(2 * std::numbers::pi * tick / kTicks));
    }
    water.Finish();

    const double tip = Facts().tipRadius() * settings.spanLength;
    const double w = settings.wettedRadius;
    const double expected =
        settings.flow / 3600 * kTicks * kTickSeconds / (std::numbers::pi * tip * tip);
    // Away from the tip's circle and from the centre, where the sprinklers' circles crowd.
    EXPECT_GT(AreaWeightedCu(water.Grid(), 2 * w, tip - w), 99);
    EXPECT_NEAR(MeanDepth(water.Grid(), 2 * w, tip - w), expected, expected * 0.005);
}

// --- The model's runs -------------------------------------------------------------------------

TEST(WaterModelRuns, DepthGrowsAsThePercentTimerFalls) {
    // A run ends with its last turn, in the middle of a cycle's moving share; two turns keep
    // that cut short of the tolerance at percent 25.
    auto meanDepth = [](double percent) {
        WaterRunSettings settings = AtPercent(percent);
        settings.turns = 2;
        settings.machine.cellSize = 2;
        return RunWater(settings).figures.meanDepth;
    };
    const double full = meanDepth(100);
    EXPECT_NEAR(meanDepth(50) / full, 2, 2 * 0.01);
    EXPECT_NEAR(meanDepth(25) / full, 4, 4 * 0.01);
}

TEST(WaterModelRuns, TimePerTurnAtFullPaceIsTheModelsTickCountTimesTheTick) {
    PivotModel model;
    model.Reset();
    std::int64_t ticks = 0;
    // As the window runs it: the first tick has no direction yet. The turn ends when the
    // end tower's angle wraps past 360 to 0.
    for (double before = 0; before <= model.EndTowerAngle; ++ticks) {
        before = model.EndTowerAngle;
        model.Tick(100, 1);
    }

    struct Case {
        const char* name;
        WaterSettings machine;
        double tickSeconds;
    };
    WaterSettings byCycle;
    byCycle.cycleSeconds = 60;
    WaterSettings bySpeed;
    bySpeed.spanLength = 40;
    bySpeed.endSpeed = 2;
    // The end tower's arc per moving tick: 0.05 model degrees at three spans.
    const double arc = 3 * 50 * 0.05 * 3.14 / 180;
    const Case cases[] = {
        {"defaults: 3 m/min", WaterSettings{}, arc / 3 * 60},
        {"a one-minute cycle", byCycle, 60.0 / 334},
        {"40 m spans at 2 m/min", bySpeed, arc * 40 / 50 / 2 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterRunSettings settings = AtPercent(100);
        settings.machine = c.machine;
        settings.machine.cellSize = 20;  // the water is not looked at here
        const WaterFigures f = RunWater(settings).figures;
        EXPECT_NEAR(f.timing.tickSeconds, c.tickSeconds, c.tickSeconds * 1e-6);
        EXPECT_EQ(f.ticks, ticks);
        EXPECT_DOUBLE_EQ(f.hoursPerTurn, static_cast<double>(ticks) * f.timing.tickSeconds / 3600);
        EXPECT_DOUBLE_EQ(f.hoursPerTurnAt100, f.hoursPerTurn);
    }
    // At the defaults a percent-timer cycle lasts about 14.6 minutes.
    EXPECT_NEAR(TimingOf(WaterSettings{}).cycleSeconds / 60, 14.57, 0.01);
}

// --- The published trend ----------------------------------------------------------------------

TEST(WaterPublishedTrend, UniformityAlongTravelAtTheEndTowerRisesWithTheWettedRadius) {
    double previous = 0;
    for (double w : {4.0, 8.0, 16.0}) {
        WaterRunSettings settings = AtPercent(50);
        settings.machine.wettedRadius = w;
        const CanCircle end = RunWater(settings).figures.towers[2];
        SCOPED_TRACE("wetted radius " + std::to_string(w));
        EXPECT_GT(end.cu, previous + 5);
        previous = end.cu;
    }
}

}  // namespace
