#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DesignFigures.h"
#include "MachineFacts.h"
#include "PivotModel.h"
#include "Transcendental.h"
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
    // Correctly rounded, so that the fixture is the same on every machine.
    const auto turn = pivot_arithmetic::correctly_rounded::SinCos(radians);
    auto at = [&](const PivotPoint& straight) {
        return PivotPoint{straight.X * turn.Cos, straight.X * turn.Sin};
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

// --- Design figures -----------------------------------------------------------------------------

// Worked by hand at the defaults: 58 sprinklers from 2.5 to 173.5 m, sum of radii 5104 m; the
// lateral carries 150 x r / 5104 / 3 m³/h per metre, spread over 2 x 8 m.
TEST(WaterDesignFigures, RatesCapacityAndRunOffAtTheDefaultsByHand) {
    const WaterSettings defaults;
    const double mean150 = 150.0 * 150 / 5104 / 3 / 16 * 1000;  // 91.84 mm/h
    struct Case {
        const char* name;
        double got, expected;
    };
    WaterSettings triangular;
    triangular.pattern = Pattern::Triangular;
    const Runoff sandy = RunoffBeyond(defaults, 50);
    const double tipPeak = 1.5 * 150.0 * 175 / 5104 / 3 / 16 * 1000;  // 160.72 mm/h
    const double area = std::numbers::pi * 175 * 175;                 // 9.621 ha
    const Case cases[] = {
        {"mean at the end tower", ApplicationRateAt(defaults, 150).mean, mean150},
        {"peak under the elliptical plan", ApplicationRateAt(defaults, 150).peak, 1.5 * mean150},
        {"peak of an elliptical profile: about 117 mm/h",
         ApplicationRateAt(defaults, 150).profilePeak, 4 / std::numbers::pi * mean150},
        {"peak under a cone", ApplicationRateAt(triangular, 150).peak,
         6 / std::numbers::pi * mean150},
        {"peak of a triangular profile", ApplicationRateAt(triangular, 150).profilePeak,
         2 * mean150},
        {"the rate grows with the radius", ApplicationRateAt(defaults, 50).mean, mean150 / 3},
        {"run-off radius, intake 50 mm/h", sandy.radius, 50 / tipPeak * 175},         // 54.44 m
        {"its share of the area", sandy.areaShare, 1 - std::pow(50 / tipPeak, 2)},    // 90.3 %
        {"capacity, mm/day", CapacityOf(defaults).mmPerDay, 150 * 24 / area * 1000},  // 37.42
        {"capacity, L/s per ha", CapacityOf(defaults).litresPerSecondPerHectare,
         150 / 3.6 / (area / 10000)},  // 4.331
        {"net depth at 85 %", NetDepth(8.16, kDefaultEfficiency), 6.936},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got, c.expected, std::abs(c.expected) * 1e-9) << c.name;
    }
    EXPECT_NEAR(ApplicationRateAt(defaults, 150).profilePeak, 116.9, 0.05);
    EXPECT_TRUE(sandy.anywhere);
    // An intake above the tip's peak: no run-off anywhere.
    EXPECT_FALSE(RunoffBeyond(defaults, 161).anywhere);
    EXPECT_TRUE(RunoffBeyond(defaults, 160).anywhere);
}

// The peak over the mean comes from the sprinklers' own pattern: laid for an hour by the
// standing machine on a fine grid, the lateral's depth at the end tower is the peak rate, and
// the depth across the wetted width averages to the mean rate.
TEST(WaterDesignFigures, ThePeakIsWhatTheGridGetsUnderAStandingLateral) {
    for (Pattern pattern : {Pattern::Elliptical, Pattern::Triangular}) {
        SCOPED_TRACE(pattern == Pattern::Elliptical ? "elliptical" : "triangular");
        WaterSettings settings;
        settings.pattern = pattern;
        settings.cellSize = 0.25;
        DepthGrid grid(settings.cellSize, 740);
        PatternSpreader spreader(pattern, settings.wettedRadius);
        for (const Sprinkler& s : SprinklerPackage(settings)) {
            spreader.Spread(grid, s.radius, 0, s.flow * 3600);
        }
        const ApplicationRate rate = ApplicationRateAt(settings, 150);
        EXPECT_NEAR(grid.DepthAt(150, 0) * 1000, rate.peak, rate.peak * 0.02);
        double across = 0;
        constexpr int kSteps = 160;
        for (int i = 0; i < kSteps; ++i) {
            across += grid.DepthAt(150, -8 + 16 * (i + 0.5) / kSteps) * 1000;
        }
        EXPECT_NEAR(across / kSteps, rate.mean, rate.mean * 0.02);
    }
}

// The percent-timer table's rows come from the model's ticks alone; each must be what a run
// at that percent timer reports.
TEST(WaterDesignFigures, ATableRowIsWhatARunAtThatPercentReports) {
    struct Case {
        double percent;
        std::int32_t direction;
    };
    for (const Case& c : {Case{100, 1}, Case{35, 1}, Case{35, -1}, Case{150, -1}}) {
        SCOPED_TRACE(testing::Message()
                     << "percent " << c.percent << ", direction " << c.direction);
        WaterRunSettings settings = AtPercent(c.percent);
        settings.direction = c.direction;
        settings.machine.cellSize = 2;
        const WaterFigures run = RunWater(settings).figures;
        // The table is asked of a run at another percent timer.
        WaterRunSettings other = settings;
        other.percent = 60;
        const TurnAtPercent row = TurnAt(other, c.percent);
        EXPECT_EQ(row.ticks, run.ticks);
        EXPECT_EQ(row.hoursPerTurn, run.hoursPerTurn);
        EXPECT_EQ(row.grossDepth, run.grossDepth);
    }
}

// Four radial lines can all fall between the stripes: at percent 30 every degree's line
// shows how far they can read from the worst.
TEST(WaterDesignFigures, LinesEveryDegreeFindWhatFourLinesMiss) {
    WaterRunSettings settings = AtPercent(30);
    const WaterFigures f = RunWater(settings).figures;
    double fourLowest = 100;
    for (const RadialLine& line : f.radialLines) {
        fourLowest = std::min(fourLowest, line.cu);
        EXPECT_GE(line.cu, f.manyLines.lowest);
        EXPECT_LE(line.cu, f.manyLines.highest);
    }
    EXPECT_EQ(f.manyLines.lines, 360u);
    EXPECT_LT(f.manyLines.lowest, fourLowest - 10);
    EXPECT_GT(f.manyLines.mean, f.manyLines.lowest);
    EXPECT_LT(f.manyLines.mean, f.manyLines.highest);
}

// The profile's circles on a field watered on its eastern half only: the cans on each circle
// read half dry, half 4 mm.
TEST(WaterDesignFigures, TheProfileReadsEachCircleOfCans) {
    DepthGrid grid(1, 60);
    for (int r = 0; r < grid.Cells(); ++r) {
        for (int c = 0; c < grid.Cells(); ++c) {
            grid.Depth(c, r) = grid.Centre(c) > 0 ? 0.004 : 0;
        }
    }
    const std::vector<ProfileRow> rows = RadialProfile(grid, 50.5);
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().radius, 1);
    EXPECT_EQ(rows.back().radius, 50);
    const ProfileRow& at40 = rows[39];
    EXPECT_NEAR(at40.mean, 2, 0.05);
    EXPECT_EQ(at40.lowest, 0);
    EXPECT_EQ(at40.highest, 4);
    // Half the cans 4 mm from a mean of 2, half 2 mm: CU = 100 (1 - 2 / 2) = 0.
    EXPECT_NEAR(at40.cu, 0, 2);
}

}  // namespace
