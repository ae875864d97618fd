#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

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
    const double area = std::numbers::pi * 175 * 175;  // 9.621 ha
    const Case cases[] = {
        {"mean at the end tower", DenseLineRateAt(defaults, 150).mean, mean150},
        {"peak under the elliptical plan", DenseLineRateAt(defaults, 150).peak, 1.5 * mean150},
        {"peak of an elliptical profile: about 117 mm/h",
         DenseLineRateAt(defaults, 150).profilePeak, 4 / std::numbers::pi * mean150},
        {"peak under a cone", DenseLineRateAt(triangular, 150).peak,
         6 / std::numbers::pi * mean150},
        {"peak of a triangular profile", DenseLineRateAt(triangular, 150).profilePeak, 2 * mean150},
        {"the rate grows with the radius", DenseLineRateAt(defaults, 50).mean, mean150 / 3},
        {"capacity, mm/day", CapacityOf(defaults).mmPerDay, 150 * 24 / area * 1000},  // 37.42
        {"capacity, L/s per ha", CapacityOf(defaults).litresPerSecondPerHectare,
         150 / 3.6 / (area / 10000)},  // 4.331
        // A half circle gets the same flow on half the land.
        {"capacity of a half circle, mm/day", CapacityOf(defaults, 0.5).mmPerDay,
         150 * 24 / (area / 2) * 1000},
        {"net depth at 85 %", NetDepth(8.16, kDefaultEfficiency), 6.936},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got, c.expected, std::abs(c.expected) * 1e-9) << c.name;
    }
    EXPECT_NEAR(DenseLineRateAt(defaults, 150).profilePeak, 116.9, 0.05);
}

// The package's rate worked by hand: spans of 20 m put the tip at 70 m, and sprinklers 30 m
// apart stand at 55 and 25 m, with 55/80 and 25/80 of 150 m3/h. A pattern's rate at its centre
// is 3 q / (2 pi W^2) under sqrt(1 - (d/W)^2) (123.096 mm/h for the outer one, W = 20 m) and
// 3 q / (pi W^2) under 1 - d/W (246.193 mm/h). 15 m from a sprinkler the pattern wets a chord of
// half-length c = sqrt(20^2 - 15^2) = 13.2288 m.
TEST(WaterDesignFigures, ThePackagesRateFromTwoSprinklersByHand) {
    WaterSettings two;
    two.spanLength = 20;
    two.sprinklerSpacing = 30;
    two.wettedRadius = 20;
    ASSERT_EQ(SprinklerPackage(two).size(), 2u);
    WaterSettings cone = two;
    cone.pattern = Pattern::Triangular;
    struct Case {
        const char* name;
        const WaterSettings& settings;
        double radius;
        double mean, peak;  // mm/h
    };
    const Case cases[] = {
        // The tip: the outer sprinkler alone, 15 m away. Across the lateral the elliptical
        // pattern is a half ellipse of area pi/2 c^2 / W, so the mean over 2 W is
        // 3 q c^2 / (8 W^4); the peak is 123.096 x c / W.
        {"the tip, elliptical", two, 70, 42.29736328125, 81.4206163},
        // The cone: peak 246.193 x (1 - 15/20); across, c - a^2 / (2 W) ln((W + c)/(W - c)) =
        // 4.280895 m, over 2 W.
        {"the tip, a cone", cone, 70, 26.3481392, 61.5482006},
        // 40 m: 15 m from both; the flows add to 150 m3/h.
        {"between the two, elliptical", two, 40, 61.5234375, 118.4299873},
        // Beyond the wetted radius of both: nothing.
        {"beyond both", two, 90.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageRate rate = PackageRateAt(c.settings, c.radius);
        EXPECT_NEAR(rate.mean, c.mean, 1e-5);
        EXPECT_NEAR(rate.peak, c.peak, 1e-6);
    }
}

// At the defaults: the end tower's peak is the exact 136.5 mm/h (the dense line says 137.8),
// the tip gets about a third of the dense line's 107 / 161 mm/h, and the highest rate stands
// near 166 m, where the last sprinklers' patterns still overlap. The run-off verdicts follow
// the package's rates, not the dense line's (which put 160 mm/h inside the circle).
TEST(WaterDesignFigures, TheDefaultPackagesRatesAndRunOff) {
    const WaterSettings defaults;
    EXPECT_NEAR(PackageRateAt(defaults, 150).peak, 136.5, 0.05);
    EXPECT_NEAR(PackageRateAt(defaults, 175).mean, 52.4, 0.05);
    EXPECT_NEAR(PackageRateAt(defaults, 175).peak, 81.1, 0.05);
    const LateralPeak highest = HighestOnLateral(defaults);
    EXPECT_NEAR(highest.rate, 157.0, 0.05);
    EXPECT_NEAR(highest.radius, 166.1, 0.1);

    struct Case {
        double intake;
        bool anywhere;
        double from, to, share;  // m, m, %
    };
    const Case cases[] = {
        {100, true, 105.9, 173.0, 59.1},
        {150, true, 159.8, 168.6, 5.9},
        {160, false, 0, 0, 0},
        {highest.rate - 0.01, true, highest.radius, highest.radius, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("intake " + std::to_string(c.intake));
        const Runoff runoff = RunoffBeyond(defaults, c.intake);
        EXPECT_EQ(runoff.anywhere, c.anywhere);
        EXPECT_NEAR(runoff.radius, c.from, 0.1);
        EXPECT_NEAR(runoff.outerRadius, c.to, 0.1);
        EXPECT_NEAR(runoff.areaShare * 100, c.share, 0.05);
    }
    // Sprinklers 6 m apart ripple more: the highest rate passes 165 mm/h.
    WaterSettings sparse;
    sparse.sprinklerSpacing = 6;
    EXPECT_TRUE(RunoffBeyond(sparse, 165).anywhere);
    EXPECT_GT(HighestOnLateral(sparse).rate, 165);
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
        const PackageRate rate = PackageRateAt(settings, 150);
        EXPECT_NEAR(grid.DepthAt(150, 0) * 1000, rate.peak, rate.peak * 0.005);
        double across = 0;
        constexpr int kSteps = 160;
        for (int i = 0; i < kSteps; ++i) {
            across += grid.DepthAt(150, -8 + 16 * (i + 0.5) / kSteps) * 1000;
        }
        EXPECT_NEAR(across / kSteps, rate.mean, rate.mean * 0.005);
    }
}

// The percent-timer table's rows come from the model's ticks alone; each must be what a run
// at that percent timer reports.
TEST(WaterDesignFigures, ATableRowIsWhatARunAtThatPercentReports) {
    struct Case {
        double percent;
        std::int32_t direction;
        std::optional<double> reverseFrom = {}, reverseTo = {}, stopAt = {};
        bool gun = false;
    };
    for (const Case& c :
         {Case{100, 1}, Case{35, 1}, Case{35, -1}, Case{150, -1}, Case{35, -1, 30, 200},
          Case{80, 1, {}, {}, 120}, Case{35, 1, 0, 180, {}, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "percent " << c.percent << ", direction " << c.direction);
        WaterRunSettings settings = AtPercent(c.percent);
        settings.direction = c.direction;
        settings.panel.reverseFrom = c.reverseFrom;
        settings.panel.reverseTo = c.reverseTo;
        settings.panel.stopAt = c.stopAt;
        settings.machine.cellSize = 2;
        if (c.gun) {
            settings.machine.endGun = EndGun{25, 30};
            settings.endGunOn = {Sector(30, 60)};
        }
        const WaterFigures run = RunWater(settings).figures;
        // The table is asked of a run at another percent timer.
        WaterRunSettings other = settings;
        other.percent = 60;
        const TurnAtPercent row = TurnAt(other, c.percent);
        EXPECT_EQ(row.ticks, run.ticks);
        EXPECT_EQ(row.hoursPerTurn, run.hoursPerTurn);
        EXPECT_EQ(row.grossDepth, run.grossDepth);
        EXPECT_EQ(row.gunGrossDepth, run.gun ? run.gun->grossDepth : 0);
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
    const std::vector<ProfileRow> rows = RadialProfile(grid, 50.5, 0);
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

// Beyond the tip a few drops reach some cans of a circle: its CU, which they alone decide,
// would fall below zero, so below the trace depth there is none.
TEST(WaterDesignFigures, TheProfileGivesNoCuForATrace) {
    DepthGrid grid(1, 60);
    for (int r = 0; r < grid.Cells(); ++r) {
        for (int c = 0; c < grid.Cells(); ++c) {
            const double x = grid.Centre(c), y = grid.Centre(r);
            grid.Depth(c, r) = x * x + y * y < 30 * 30 ? 0.004 : x > 40 && y > 0 ? 0.00001 : 0;
        }
    }
    const double traceMm = 4 * kTraceShare;
    const std::vector<ProfileRow> rows = RadialProfile(grid, 50.5, traceMm);
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_NEAR(rows[19].cu, 100, 1e-9) << "20 m: evenly watered";
    for (const ProfileRow& row : rows) {
        SCOPED_TRACE("radius " + std::to_string(row.radius));
        EXPECT_EQ(std::isnan(row.cu), row.mean < traceMm);
        EXPECT_FALSE(row.cu < 0);
    }
    EXPECT_TRUE(std::isnan(rows[44].cu)) << "45 m: a trace on a few cans";
    EXPECT_LT(RadialProfile(grid, 50.5, 0)[44].cu, 0) << "what it would have said";
}

// --- The panel's sector -----------------------------------------------------------------------

constexpr auto ReverseAt = PanelSettings::ReversingAt;
constexpr auto StopAt = PanelSettings::StoppingAt;

// A sector lays the full circle's depth per pass over its share of the area in its share of
// the time; what is pumped is on the grid, and the field beyond the sector's edges and the
// sprinklers' reach stays dry.
TEST(WaterSector, ASectorLaysTheCirclesDepthOverItsShareOfTheAreaAndTime) {
    WaterRunSettings circle = AtPercent(100);
    circle.machine.cellSize = 2;
    const WaterFigures whole = RunWater(circle).figures;
    struct Case {
        const char* name;
        PanelSettings panel;
        std::int32_t direction;
        std::int64_t sweeps;
        double share;
        double dryDegrees;  // a direction well outside the sector
    };
    const Case cases[] = {
        {"half circle, ccw", ReverseAt(0, 180), 1, 1, 0.5, 270},
        {"half circle, cw", ReverseAt(0, 180), -1, 1, 0.5, 270},
        {"half circle across 0", ReverseAt(270, 90), 1, 1, 0.5, 180},
        {"half circle there and back", ReverseAt(0, 180), 1, 2, 0.5, 270},
        {"quarter to a stop, ccw", StopAt(90), 1, 1, 0.25, 200},
        {"quarter to a stop, cw", StopAt(270), -1, 1, 0.25, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterRunSettings settings = circle;
        settings.panel = c.panel;
        settings.direction = c.direction;
        settings.turns = c.sweeps;
        ASSERT_EQ(CheckRun(settings), "");
        const WaterResult result = RunWater(settings);
        const WaterFigures& f = result.figures;
        EXPECT_NEAR(f.area, whole.area * c.share, whole.area * 1e-12);
        // The model's 360 degrees fall 0.18 true degrees short of a turn: a sector's pass is
        // that much longer per degree.
        EXPECT_NEAR(f.hoursPerTurn, whole.hoursPerTurn * c.share, whole.hoursPerTurn * 0.002);
        EXPECT_NEAR(f.grossDepth, whole.grossDepth * static_cast<double>(c.sweeps),
                    whole.grossDepth * 0.002);
        // Some water falls beyond the edges, within a wetted radius of them.
        EXPECT_LT(f.meanDepth, f.grossDepth);
        EXPECT_GT(f.meanDepth, f.grossDepth * 0.93);
        EXPECT_NEAR(result.grid.Volume(), f.appliedVolume, f.appliedVolume * 1e-9);
        const auto dry =
            pivot_arithmetic::correctly_rounded::SinCos(c.dryDegrees * std::numbers::pi / 180);
        for (double r : {20.0, 100.0, 170.0}) {
            EXPECT_EQ(result.grid.DepthAt(r * dry.Cos, r * dry.Sin), 0) << r << " m";
        }
    }
}

// Where the machine reverses, the lateral comes up to the edge and goes back: the edge is
// under the sprinklers half as long as a point the lateral passes both ways, and a wetted
// radius beyond it nothing falls. The model reverses without standing, so nothing piles up
// there; near the pivot the inner towers' lag leaves the edge drier still.
TEST(WaterSector, TheReversalEdgeGetsHalfThePassesOfTheInside) {
    WaterRunSettings settings = AtPercent(100);
    settings.machine.cellSize = 1;
    settings.panel = ReverseAt(0, 120);
    settings.turns = 2;  // to 120 and back
    const WaterResult result = RunWater(settings);
    const DepthGrid& grid = result.grid;
    const double radius = 150;  // the end tower's
    auto at = [&](double degrees) {
        const auto turn =
            pivot_arithmetic::correctly_rounded::SinCos(degrees * std::numbers::pi / 180);
        return grid.DepthAt(radius * turn.Cos, radius * turn.Sin);
    };
    const double inside = at(60);
    // 8 m of arc at 150 m: about 3 degrees.
    EXPECT_NEAR(at(120) / inside, 0.5, 0.08);
    EXPECT_NEAR(at(0) / inside, 0.5, 0.08);
    EXPECT_NEAR(at(110) / inside, 1, 0.05);
    EXPECT_EQ(at(124), 0);
    const WaterFigures& f = result.figures;
    ASSERT_EQ(f.edges.size(), 2u);
    for (const EdgeDepth& edge : f.edges) {
        SCOPED_TRACE(edge.degrees);
        EXPECT_LT(edge.mean, f.sectorMean * 0.6);
        EXPECT_LE(edge.lowest, edge.mean);
        EXPECT_GE(edge.highest, edge.mean);
    }
}

// --- The end gun -----------------------------------------------------------------------------

TEST(WaterEndGun, AHalfCircleFacingOutLaysItsVolumeOnItsSideOnly) {
    struct Case {
        const char* name;
        Pattern pattern;
        double x, y;  // where the gun stands, m; it faces away from the pivot
    };
    for (const Case& c : {Case{"elliptical, east", Pattern::Elliptical, 175, 0},
                          Case{"triangular, north-west", Pattern::Triangular, -120, 127.3}}) {
        SCOPED_TRACE(c.name);
        DepthGrid grid(1, 240);
        PatternSpreader(c.pattern, 25).Spread(grid, c.x, c.y, 10, {c.x, c.y});
        EXPECT_NEAR(grid.Volume(), 10, 1e-12);
        const double radius = std::sqrt(c.x * c.x + c.y * c.y);
        for (int r = 0; r < grid.Cells(); ++r) {
            for (int col = 0; col < grid.Cells(); ++col) {
                const double dx = grid.Centre(col) - c.x, dy = grid.Centre(r) - c.y;
                if (grid.Depth(col, r) > 0) {
                    ASSERT_GE(dx * c.x + dy * c.y, 0) << "behind the gun";
                    ASSERT_LT(dx * dx + dy * dy, 25.0 * 25);
                }
            }
        }
        // Straight out from the gun, the pattern's rate over a half circle. Two metres on, where
        // the four cells read from all lie in front of the gun.
        const double mean = 10 / (std::numbers::pi * 25 * 25 / 2);
        const double at2 = c.pattern == Pattern::Elliptical
                               ? 1.5 * mean * std::sqrt(1 - 0.08 * 0.08)
                               : 3 * mean * (1 - 0.08);
        const double out = 2 / radius;
        EXPECT_NEAR(grid.DepthAt(c.x * (1 + out), c.y * (1 + out)), at2, at2 * 0.03);
    }
}

// The gun's water lands beyond the tip's circle, where and while the gun is on: inside the
// circle the field is what the machine without a gun lays, to the bit, and what is pumped is
// on the grid.
TEST(WaterEndGun, TheGunsWaterIsPumpedWhereItIsOnAndOnlyBeyondTheTip) {
    struct Case {
        const char* name;
        PanelSettings panel;
        std::vector<Sector> on;
        double percent;
        Pattern pattern = Pattern::Elliptical;
        double offDegrees = -1;  // a direction where the gun is off, if any
        EndGun gun = {25, 30};
        double cellSize = 2;
    };
    const Case cases[] = {
        {"half circle, one sector",
         ReverseAt(0, 180),
         {Sector(30, 60)},
         100,
         Pattern::Elliptical,
         120},
        {"whole circle, across 0, stop and go",
         {},
         {Sector(350, 10), Sector(90, 120)},
         40,
         Pattern::Triangular,
         200},
        {"whole circle, on all the way", {}, {}, 70},
        // The coarsest cells a throw of 5 m takes: its half circle still holds a cell centre.
        // (Within the sprinklers' reach, it leaves no place for the gun alone.)
        {"cells of the throw over sqrt 2",
         {},
         {Sector(30, 90)},
         60,
         Pattern::Elliptical,
         -1,
         {5, 100},
         3.5},
        // On past the sector's edge, where the machine reverses: off beyond it.
        {"on beyond a reversal",
         ReverseAt(0, 180),
         {Sector(150, 300)},
         100,
         Pattern::Elliptical,
         250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterRunSettings plain = AtPercent(c.percent);
        plain.machine.cellSize = c.cellSize;
        plain.machine.pattern = c.pattern;
        plain.panel = c.panel;
        WaterRunSettings gun = plain;
        gun.machine.endGun = c.gun;
        gun.endGunOn = c.on;
        ASSERT_EQ(CheckRun(gun), "");
        const WaterResult without = RunWater(plain);
        const WaterResult with = RunWater(gun);
        const WaterFigures& f = with.figures;
        ASSERT_TRUE(f.gun);
        const GunFigures& g = *f.gun;

        const double tick = f.timing.tickSeconds;
        EXPECT_EQ(f.ticks, without.figures.ticks);
        EXPECT_NEAR(g.volume, c.gun.flow / 3600 * tick * static_cast<double>(g.ticks), 1e-9);
        EXPECT_NEAR(f.appliedVolume, without.figures.appliedVolume + g.volume, 1e-9);
        EXPECT_NEAR(with.grid.Volume(), f.appliedVolume, f.appliedVolume * 1e-9);
        // The gun is on for its share of the sector's time, give or take one stand of the tip
        // a sector: stop and go, the tip stands a cycle at places some degrees apart, and a
        // sector holds one more or one fewer of them.
        const double cycleHours = f.timing.cycleSeconds / 3600;
        EXPECT_NEAR(g.hoursOnPerTurn, f.hoursPerTurn * g.onDegrees / f.sector.Degrees(),
                    cycleHours * static_cast<double>(std::max<std::size_t>(1, c.on.size())));
        EXPECT_DOUBLE_EQ(g.grossDepth, g.volume / g.area * 1000);
        EXPECT_GT(g.meanDepth, 0.8 * g.grossDepth);
        EXPECT_LT(g.meanDepth, 1.2 * g.grossDepth);

        // The gun's grid reaches its throw farther out; inside the tip's circle the two agree
        // to the bit.
        const int shift = (with.grid.Cells() - without.grid.Cells()) / 2;
        auto plainDepth = [&](int col, int r) {
            const int c0 = col - shift, r0 = r - shift;
            const bool on =
                c0 >= 0 && r0 >= 0 && c0 < without.grid.Cells() && r0 < without.grid.Cells();
            return on ? without.grid.Depth(c0, r0) : 0.0;
        };
        double added = 0;
        for (int r = 0; r < with.grid.Cells(); ++r) {
            for (int col = 0; col < with.grid.Cells(); ++col) {
                const double x = with.grid.Centre(col), y = with.grid.Centre(r);
                const double extra = with.grid.Depth(col, r) - plainDepth(col, r);
                if (std::sqrt(x * x + y * y) < f.tipRadius) {
                    ASSERT_EQ(extra, 0) << x << ", " << y;
                }
                added += extra;
            }
        }
        EXPECT_NEAR(added * c.cellSize * c.cellSize, g.volume, g.volume * 1e-9);
        if (c.offDegrees >= 0) {
            const auto off =
                pivot_arithmetic::correctly_rounded::SinCos(c.offDegrees * std::numbers::pi / 180);
            // Beyond the sprinklers' reach, inside the gun's.
            const double r = f.tipRadius + (c.gun.throwRadius + plain.machine.wettedRadius) / 2;
            EXPECT_EQ(with.grid.DepthAt(r * off.Cos, r * off.Sin), 0);
        }
    }
}

TEST(WaterEndGun, SectorsOverlapOnTheCircle) {
    struct Case {
        Sector a, b;
        double shared;
    };
    const Case cases[] = {
        {Sector(0, 90), Sector(45, 135), 45},
        {Sector(350, 10), Sector(0, 180), 10},
        {Sector(0, 180), Sector(350, 10), 10},
        {Sector(350, 10), Sector(5, 355), 10},  // two pieces: 350 to 355 and 5 to 10
        {Sector(0, 90), Sector(90, 180), 0},    // touching
        {Sector(0, 90), Sector(180, 270), 0},
        {Sector(300, 60), Sector(), 120},
        {Sector(), Sector(), 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.From() << "-" << c.a.To() << " and " << c.b.From() << "-" << c.b.To());
        EXPECT_DOUBLE_EQ(OverlapDegrees(c.a, c.b), c.shared);
    }
    // The arcs themselves, as the map draws them: each within 0 to 360.
    const std::vector<Arc> pieces = SharedArcs(Sector(350, 10), Sector(5, 355));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0].from, 350);
    EXPECT_DOUBLE_EQ(pieces[0].degrees, 5);
    EXPECT_DOUBLE_EQ(pieces[1].from, 5);
    EXPECT_DOUBLE_EQ(pieces[1].degrees, 5);
}

TEST(WaterEndGun, WrongGunSettingsAreRefusedByName) {
    struct Case {
        std::optional<EndGun> gun;
        std::vector<Sector> on;
        PanelSettings panel;
        double cellSize;
        const char* named;
    };
    const Case cases[] = {
        {{}, {Sector(30, 60)}, {}, 1, "--end-gun-on needs --end-gun"},
        {EndGun{4, 30}, {}, {}, 1, "--end-gun's throw '4'"},
        {EndGun{61, 30}, {}, {}, 1, "--end-gun's throw '61'"},
        {EndGun{25, 0.5}, {}, {}, 1, "--end-gun's flow '0.5'"},
        {EndGun{25, 30},
         {Sector(30, 60), Sector(50, 70)},
         {},
         1,
         "the sectors 30-60 and 50-70 overlap"},
        {EndGun{25, 30},
         {Sector(350, 10), Sector(5, 20)},
         {},
         1,
         "the sectors 350-10 and 5-20 overlap"},
        {EndGun{25, 30},
         {Sector(200, 250)},
         ReverseAt(0, 180),
         1,
         "the sector 200-250 lies outside the one irrigated, 0-180"},
        {EndGun{25, 30},
         {Sector(179.5, 250)},
         ReverseAt(0, 180),
         1,
         "the sector 179.5-250 shares 0.5 degrees with the one irrigated, 0-180"},
        // The gun's throw widens the grid past what memory holds.
        {EndGun{60, 30},
         {},
         {},
         0.12,
         "--cell-size '0.12' and --end-gun's throw '60': the grid would have"},
        // Cells so coarse the gun's half circle may hold none of their centres.
        {EndGun{5, 30}, {}, {}, 3.6, "--cell-size '3.6' and --end-gun's throw '5': cells wider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        WaterRunSettings settings;
        settings.machine.endGun = c.gun;
        settings.machine.cellSize = c.cellSize;
        settings.machine.wettedRadius = 2;
        settings.machine.sprinklerSpacing = 2;
        settings.endGunOn = c.on;
        settings.panel = c.panel;
        EXPECT_NE(CheckRun(settings).find(c.named), std::string::npos) << CheckRun(settings);
    }
    // Touching sectors, and the same run with a grid that holds the throw, are fine.
    WaterRunSettings settings;
    settings.machine.endGun = EndGun{60, 30};
    settings.endGunOn = {Sector(0, 90), Sector(90, 180)};
    EXPECT_EQ(CheckRun(settings), "");
}

// A cell is the sector's when its centre is, a centre on an edge counted in: the same for every
// edge, where the rounded direction of an edge at 45 degrees once put the centres on it inside
// or outside by the last bit. On 8 x 8 cells of 1 m, each octant holds 10 centres, 4 of them
// on its diagonal edge: with water on the diagonals alone, its mean is 0.4 mm, where a rule of
// centres strictly inside, or of cells wholly inside, would give 0.
TEST(WaterSector, ACellIsTheSectorsWhenItsCentreIsEdgesIncluded) {
    DepthGrid grid(1, 4);
    for (int r = 0; r < grid.Cells(); ++r) {
        for (int c = 0; c < grid.Cells(); ++c) {
            const double x = grid.Centre(c), y = grid.Centre(r);
            grid.Depth(c, r) = std::abs(x) == std::abs(y) ? 0.001 : 0;
        }
    }
    for (int octant = 0; octant < 8; ++octant) {
        const Sector sector(45.0 * octant, 45.0 * (octant + 1));
        SCOPED_TRACE(45 * octant);
        EXPECT_NEAR(MeanDepth(grid, 0, 10, sector), 0.0004, 1e-15);
    }
    // Edges through no centre: the quadrant's 16 cells, 4 of them on its diagonal; past the
    // half turn, three quadrants' 48, 12 of them wet.
    EXPECT_NEAR(MeanDepth(grid, 0, 10, Sector(0, 90)), 0.00025, 1e-15);
    EXPECT_NEAR(MeanDepth(grid, 0, 10, Sector(90, 360)), 0.00025, 1e-15);
    // Past the half turn with edges on the diagonals: all but the 12 centres strictly between
    // 315 and 45 degrees, the 16 wet ones included.
    EXPECT_NEAR(MeanDepth(grid, 0, 10, Sector(45, 315)), 16 * 0.001 / 52, 1e-15);
}

// A sector narrower than the water laid across it at the tip: the sprinklers' wetted diameter
// (16 m, 5.24 degrees at the default tip's 175 m), the gun's half circle (twice its throw).
// The setting is named, and the widths come from the package, not from a fixed angle.
TEST(WaterSector, ASectorNarrowerThanTheWaterAcrossItIsFound) {
    using Setting = NarrowSector::Setting;
    const double degreesPerMetre = 180 / std::numbers::pi / 175;
    struct Case {
        const char* name;
        PanelSettings panel;
        std::int32_t direction = pivot_constants::kCounterClockwise;
        double wettedRadius = kDefaultWettedRadius;
        std::optional<EndGun> gun = {};
        std::vector<Sector> on = {};
        std::optional<Setting> narrow = {};  // none: the run is taken
        double degrees = 0, leastDegrees = 0;
    };
    const std::vector<Case> cases = {
        {"whole circle", {}},
        {"1 degree", ReverseAt(0, 1), 1, 8, {}, {}, Setting::Irrigated, 1, 16 * degreesPerMetre},
        {"5 degrees across 0",
         ReverseAt(357, 2),
         1,
         8,
         {},
         {},
         Setting::Irrigated,
         5,
         16 * degreesPerMetre},
        {"6 degrees", ReverseAt(0, 6)},
        {"a wider package",
         ReverseAt(0, 6),
         1,
         16,
         {},
         {},
         Setting::Irrigated,
         6,
         32 * degreesPerMetre},
        {"a narrower one", ReverseAt(0, 1), 1, 1.5},
        {"a stop at 5",
         PanelSettings::StoppingAt(5),
         1,
         8,
         {},
         {},
         Setting::Irrigated,
         5,
         16 * degreesPerMetre},
        {"a stop at 355 clockwise",
         PanelSettings::StoppingAt(355),
         -1,
         8,
         {},
         {},
         Setting::Irrigated,
         5,
         16 * degreesPerMetre},
        {"a stop at 355 counter-clockwise", PanelSettings::StoppingAt(355)},
        {"the gun on 1 degree",
         {},
         1,
         8,
         EndGun{5, 500},
         {Sector(0, 1)},
         Setting::GunOn,
         1,
         10 * degreesPerMetre},
        {"the gun on 4 degrees", {}, 1, 8, EndGun{5, 500}, {Sector(0, 4)}},
        {"the gun on 10 of its 30 within the sector",
         ReverseAt(0, 180),
         1,
         8,
         EndGun{25, 30},
         {Sector(100, 130), Sector(170, 200)},
         Setting::GunOn,
         10,
         50 * degreesPerMetre},
        {"the gun on all the way",
         ReverseAt(0, 10),
         1,
         8,
         EndGun{60, 30},
         {},
         Setting::Gun,
         10,
         120 * degreesPerMetre},
        {"the gun on all the way round", {}, 1, 8, EndGun{60, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterRunSettings settings;
        settings.panel = c.panel;
        settings.direction = c.direction;
        settings.machine.wettedRadius = c.wettedRadius;
        settings.machine.sprinklerSpacing = std::min(kDefaultSpacing, c.wettedRadius);
        settings.machine.endGun = c.gun;
        settings.endGunOn = c.on;
        ASSERT_EQ(CheckRun(settings), "");
        const std::optional<NarrowSector> narrow = NarrowSectorOf(settings);
        ASSERT_EQ(narrow.has_value(), c.narrow.has_value());
        if (narrow) {
            EXPECT_EQ(narrow->setting, *c.narrow);
            EXPECT_NEAR(narrow->degrees, c.degrees, 1e-9);
            EXPECT_NEAR(narrow->leastDegrees, c.leastDegrees, 1e-9);
            EXPECT_EQ(narrow->tipRadius, 175);
        }
    }
}

}  // namespace
