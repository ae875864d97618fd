#include "MachineFacts.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "DutyCycle.h"
#include "NumberText.h"
#include "PivotArithmetic.h"
#include "PivotModel.h"

namespace water {

namespace {

ModelFacts ReadFacts() {
    ModelFacts facts;
    facts.cycleTicks = DutyCycleAt(0).length;

    // The window's first tick runs with direction 0: the straight machine, moved nowhere.
    PivotModel model;
    model.Reset();
    facts.straight = model.Tick(100, 0);

    facts.endStepRadians =
        static_cast<double>(pivot_arithmetic::ToRadians(pivot_arithmetic::kWideEndTowerStep));
    return facts;
}

}  // namespace

const ModelFacts& Facts() {
    static const ModelFacts facts = ReadFacts();
    return facts;
}

Timing TimingOf(const WaterSettings& settings) {
    Timing timing;
    const ModelFacts& facts = Facts();
    timing.endStepMetres = facts.endRadius() * settings.spanLength * facts.endStepRadians;
    if (settings.cycleSeconds) {
        timing.cycleSeconds = *settings.cycleSeconds;
        timing.tickSeconds = timing.cycleSeconds / facts.cycleTicks;
        timing.endSpeed = timing.endStepMetres / timing.tickSeconds * 60;
    } else {
        timing.endSpeed = settings.endSpeed.value_or(kDefaultEndSpeed);
        timing.tickSeconds = timing.endStepMetres / timing.endSpeed * 60;
        timing.cycleSeconds = timing.tickSeconds * facts.cycleTicks;
    }
    return timing;
}

std::string OutsideBounds(const Bounds& bounds, double value) {
    if (value >= bounds.least && value <= bounds.most) {
        return {};
    }
    return "expected a number from " + number_text::Shortest(bounds.least) + " to " +
           number_text::Shortest(bounds.most) + " (" + std::string(bounds.why) + ")";
}

std::string CheckSettings(const WaterSettings& s) {
    struct Bounded {
        const char* option;
        std::optional<double> value;
        const Bounds& bounds;
    };
    const Bounded bounded[] = {
        {"--span-length", s.spanLength, kSpanLengthBounds},
        {"--end-speed", s.endSpeed, kEndSpeedBounds},
        {"--cycle-seconds", s.cycleSeconds, kCycleSecondsBounds},
        {"--flow", s.flow, kFlowBounds},
        {"--sprinkler-spacing", s.sprinklerSpacing, kSpacingBounds},
        {"--wetted-radius", s.wettedRadius, kWettedRadiusBounds},
        {"--cell-size", s.cellSize, kCellSizeBounds},
        {"--end-gun's throw", s.endGun ? std::optional(s.endGun->throwRadius) : std::nullopt,
         kGunThrowBounds},
        {"--end-gun's flow", s.endGun ? std::optional(s.endGun->flow) : std::nullopt,
         kGunFlowBounds},
    };
    for (const Bounded& b : bounded) {
        if (b.value) {
            if (const std::string expected = OutsideBounds(b.bounds, *b.value); !expected.empty()) {
                return std::string(b.option) + " '" + number_text::Shortest(*b.value) +
                       "': " + expected;
            }
        }
    }
    if (s.endSpeed && s.cycleSeconds) {
        return "--end-speed and --cycle-seconds both fix the length of a tick: give one of them";
    }
    if (s.sprinklerSpacing > 2 * s.wettedRadius) {
        return "--sprinkler-spacing '" + number_text::Shortest(s.sprinklerSpacing) +
               "' and --wetted-radius '" + number_text::Shortest(s.wettedRadius) +
               "': sprinklers more than two wetted radii apart leave dry strips between them";
    }
    if (CellsPerWettedRadius(s) > kMostCellsPerWettedRadius * (1 + kRatioTolerance)) {
        return "--cell-size '" + number_text::Shortest(s.cellSize) + "' and --wetted-radius '" +
               number_text::Shortest(s.wettedRadius) + "': more than " +
               number_text::Shortest(kMostCellsPerWettedRadius) +
               " cells per wetted radius cost time and show nothing new (use larger cells)";
    }
    // The grid reaches a little beyond the straight machine, where a bent one may reach.
    const double tip = TipRadius(s);
    const double cells = 2 * std::ceil((tip * 1.1 + FarthestThrow(s)) / s.cellSize) + 2;
    if (cells > kMaxGridCells) {
        const bool gunWidens = FarthestThrow(s) > s.wettedRadius;
        return "--cell-size '" + number_text::Shortest(s.cellSize) + "'" +
               (gunWidens ? " and --end-gun's throw '" +
                                number_text::Shortest(s.endGun->throwRadius) + "'"
                          : std::string()) +
               ": the grid would have " + number_text::Shortest(cells) +
               " cells a side, more than " + std::to_string(kMaxGridCells) + " (use larger cells)";
    }
    // The gun's half circle holds a cell centre, which lies beyond the tip's circle, only
    // where the cells are at most its throw over sqrt 2: coarser ones would put its water in
    // the cell of the tip, inside the circle the lateral's figures read.
    if (s.endGun && s.cellSize > s.endGun->throwRadius / std::numbers::sqrt2) {
        return "--cell-size '" + number_text::Shortest(s.cellSize) + "' and --end-gun's throw '" +
               number_text::Shortest(s.endGun->throwRadius) +
               "': cells wider than the throw over 1.41 may hold none of the gun's half circle "
               "(use cells of at most " +
               number_text::Fixed(
                   std::floor(s.endGun->throwRadius / std::numbers::sqrt2 * 100) / 100, 2) +
               " m)";
    }
    return {};
}

}  // namespace water
