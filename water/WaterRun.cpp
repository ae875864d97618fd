#include "WaterRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "DutyCycle.h"
#include "ExtendedForm.h"
#include "PivotConstants.h"
#include "PivotModel.h"
#include "Transcendental.h"
#include "Uniformity.h"
#include "UnwrappedAngle.h"
#include "WaterAccumulator.h"

namespace water {

// Sums in the x87 extended type, native or emulated: the same bits in every build, where
// long double is binary128 under WebAssembly.
using Sum = pivot_arithmetic::Extended;

// Correctly rounded, so that every build writes the same bytes.
using pivot_arithmetic::correctly_rounded::SinCos;

namespace {

// Steps the model as the window's timer does (so the first tick runs with direction 0)
// until the end tower has travelled `turns` turns; hands each tick's geometry to `onTick` and
// returns the number of ticks.
template <typename OnTick>
std::int64_t RunTurns(double percent, std::int32_t direction, std::int64_t turns, OnTick&& onTick) {
    constexpr double kTurn = pivot_constants::kFullTurn;
    // Half a step short of the whole, for the rounding of the angle's sums.
    const Sum travel = kTurn * static_cast<Sum>(turns) - pivot_constants::kEndTowerStep / 2;
    PivotModel model;
    model.Reset();
    UnwrappedAngle travelled(model.EndTowerAngle);
    std::int64_t ticks = 0;
    while (Sum(std::abs(travelled.Value())) < travel) {
        const PivotGeometry g = model.Tick(percent, direction);
        ++ticks;
        travelled.Follow(model.EndTowerAngle);
        onTick(g);
    }
    return ticks;
}

template <typename Visit>
void ForCellsBetween(const DepthGrid& grid, double inner, double outer, Visit&& visit) {
    for (int r = 0; r < grid.Cells(); ++r) {
        const double y = grid.Centre(r);
        for (int c = 0; c < grid.Cells(); ++c) {
            // Not hypot, whose last bit differs between C libraries.
            const double x = grid.Centre(c);
            const double radius = std::sqrt(x * x + y * y);
            if (radius >= inner && radius <= outer) {
                visit(grid.Depth(c, r));
            }
        }
    }
}

std::vector<double> DepthsOnCircle(const DepthGrid& grid, double radius) {
    const auto cans = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(2 * std::numbers::pi * radius / kArcCanSpacing)));
    std::vector<double> depths(cans);
    for (std::size_t i = 0; i < cans; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(cans);
        const auto [sine, cosine] = SinCos(a);
        depths[i] = grid.DepthAt(radius * cosine, radius * sine);
    }
    return depths;
}

CanCircle CansOnCircle(const DepthGrid& grid, double radius) {
    CanCircle circle;
    circle.radius = radius;
    const std::vector<double> depths = DepthsOnCircle(grid, radius);
    circle.cans = depths.size();
    circle.cu = ChristiansenCu(depths);
    circle.du = LowQuarterDu(depths);
    return circle;
}

RadialLine CansOnLine(const DepthGrid& grid, double degrees, double outer) {
    RadialLine line;
    line.degrees = degrees;
    const auto [sine, cosine] = SinCos(degrees * std::numbers::pi / 180);
    std::vector<double> depths, distances;
    for (int i = 1; i * kRadialCanSpacing <= outer; ++i) {
        const double s = i * kRadialCanSpacing;
        distances.push_back(s);
        depths.push_back(grid.DepthAt(s * cosine, s * sine));
    }
    line.cans = depths.size();
    line.cu = HeermannHeinCu(depths, distances);
    return line;
}

LineSpread SpreadOverLines(const DepthGrid& grid, double outer) {
    LineSpread spread;
    spread.lines = kManyRadialLines;
    Sum sum = 0;
    for (int i = 0; i < kManyRadialLines; ++i) {
        const RadialLine line = CansOnLine(grid, 360.0 * i / kManyRadialLines, outer);
        sum += line.cu;
        if (i == 0 || line.cu < spread.lowest) {
            spread.lowest = line.cu;
            spread.lowestDegrees = line.degrees;
        }
        if (i == 0 || line.cu > spread.highest) {
            spread.highest = line.cu;
            spread.highestDegrees = line.degrees;
        }
    }
    spread.mean = static_cast<double>(sum / kManyRadialLines);
    return spread;
}

// The time per turn and the gross depth of a run of `ticks`: the one place both are worked out,
// so that the table's rows equal the runs they stand for.
TurnAtPercent TurnOf(const WaterRunSettings& settings, double percent, std::int64_t ticks) {
    const Timing timing = TimingOf(settings.machine);
    const double tip = TipRadius(settings.machine);
    TurnAtPercent turn;
    turn.percent = percent;
    turn.ticks = ticks;
    const double applied =
        settings.machine.flow / 3600 * timing.tickSeconds * static_cast<double>(ticks);
    turn.hoursPerTurn = static_cast<double>(ticks) * timing.tickSeconds / 3600 /
                        static_cast<double>(settings.turns);
    turn.grossDepth = applied / (std::numbers::pi * tip * tip) * 1000;
    return turn;
}

}  // namespace

std::string CheckRun(const WaterRunSettings& settings) {
    if (const std::string expected =
            OutsideBounds(kTurnsBounds, static_cast<double>(settings.turns));
        !expected.empty()) {
        return "--turns '" + std::to_string(settings.turns) + "': " + expected;
    }
    if (DutyCycleAt(settings.percent).moving == 0) {
        return "a percent timer below 0 never moves the end tower: no turn would end";
    }
    return CheckSettings(settings.machine);
}

double AreaWeightedCu(const DepthGrid& grid, double inner, double outer) {
    std::vector<double> depths;
    ForCellsBetween(grid, inner, outer, [&](double d) { depths.push_back(d); });
    return ChristiansenCu(depths);
}

double MeanDepth(const DepthGrid& grid, double inner, double outer) {
    Sum sum = 0;
    std::size_t count = 0;
    ForCellsBetween(grid, inner, outer, [&](double d) {
        sum += d;
        ++count;
    });
    return count == 0 ? 0 : static_cast<double>(sum / count);
}

TurnAtPercent TurnAt(const WaterRunSettings& settings, double percent) {
    return TurnOf(
        settings, percent,
        RunTurns(percent, settings.direction, settings.turns, [](const PivotGeometry&) {}));
}

std::vector<ProfileRow> RadialProfile(const DepthGrid& grid, double outer, double traceMm) {
    std::vector<ProfileRow> rows;
    for (int i = 1; i * kProfileStep <= outer; ++i) {
        ProfileRow row;
        row.radius = i * kProfileStep;
        const std::vector<double> depths = DepthsOnCircle(grid, row.radius);
        Sum sum = 0;
        row.lowest = depths.front();
        row.highest = depths.front();
        for (double d : depths) {
            sum += d;
            row.lowest = std::min(row.lowest, d);
            row.highest = std::max(row.highest, d);
        }
        row.mean = static_cast<double>(sum / depths.size()) * 1000;
        row.lowest *= 1000;
        row.highest *= 1000;
        row.cu =
            row.mean < traceMm ? std::numeric_limits<double>::quiet_NaN() : ChristiansenCu(depths);
        rows.push_back(row);
    }
    return rows;
}

WaterResult RunWater(const WaterRunSettings& settings,
                     const std::function<void(double)>& progress) {
    const ModelFacts& facts = Facts();
    const WaterSettings& machine = settings.machine;
    WaterFigures f;
    f.timing = TimingOf(machine);
    f.movingTicksPerCycle = DutyCycleAt(settings.percent).moving;

    // First the machine's reach, which sizes the grid; then the water.
    double reach2 = 0;
    const std::int64_t ticks =
        RunTurns(settings.percent, settings.direction, settings.turns, [&](const PivotGeometry& g) {
            for (const PivotPoint& p : {g.FirstTower, g.MiddleTower, g.EndTower, g.OverhangTip}) {
                reach2 = std::max(reach2, p.X * p.X + p.Y * p.Y);
            }
        });
    WaterAccumulator water(machine, f.timing.tickSeconds, std::sqrt(reach2));
    // The water is nearly all the run's time; it is told after every tick, and the listener
    // decides by its clock whether to say anything.
    std::int64_t tick = 0;
    f.ticks =
        RunTurns(settings.percent, settings.direction, settings.turns, [&](const PivotGeometry& g) {
            water.Add(g);
            if (progress) {
                progress(static_cast<double>(++tick) / static_cast<double>(ticks));
            }
        });
    water.Finish();
    if (progress) {
        progress(1);
    }
    const TurnAtPercent turn = TurnOf(settings, settings.percent, f.ticks);
    const TurnAtPercent at100 = TurnAt(settings, 100);

    f.hoursPerTurn = turn.hoursPerTurn;
    f.hoursPerTurnAt100 = at100.hoursPerTurn;
    f.tipRadius = TipRadius(machine);
    f.area = std::numbers::pi * f.tipRadius * f.tipRadius;
    f.appliedVolume = water.AppliedVolume();
    f.sprinklers = water.Sprinklers().size();
    f.outerSprinkler = water.Sprinklers().front().radius;
    f.innerSprinkler = water.Sprinklers().back().radius;

    DepthGrid grid = water.TakeGrid();
    f.gridVolume = grid.Volume();
    f.grossDepth = turn.grossDepth;
    f.meanDepth = MeanDepth(grid, 0, f.tipRadius) * 1000;
    f.grossDepthAt100 = at100.grossDepth;
    // Above 100 the machine runs as at 100: the rule cannot promise less water than that.
    f.ruleDepth = f.grossDepthAt100 * 100 / std::min(settings.percent, 100.0);

    const double towerRadii[] = {facts.straight.FirstTower.X, facts.straight.MiddleTower.X,
                                 facts.straight.EndTower.X};
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        f.towers[i] = CansOnCircle(grid, towerRadii[i] * machine.spanLength);
    }
    const double inside = f.tipRadius - machine.wettedRadius;
    for (double degrees : kRadialLineDegrees) {
        f.radialLines.push_back(CansOnLine(grid, degrees, inside));
    }
    f.manyLines = SpreadOverLines(grid, inside);
    f.fieldCu = AreaWeightedCu(grid, 0, inside);
    f.cycleDistance = f.movingTicksPerCycle * f.timing.endStepMetres;
    f.cycleOverWetted = f.cycleDistance / machine.wettedRadius;
    f.endTowerStops = f.movingTicksPerCycle < facts.cycleTicks;
    return {f, std::move(grid)};
}

}  // namespace water
