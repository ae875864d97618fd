#include "MachineFacts.h"

#include <cmath>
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
        static_cast<double>(pivot_arithmetic::ToRadians(pivot_arithmetic::kEndTowerStep));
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

std::string CheckSettings(const WaterSettings& s) {
    struct Positive {
        const char* option;
        double value;
    };
    const Positive positives[] = {
        {"--span-length", s.spanLength},
        {"--end-speed", s.endSpeed.value_or(1)},
        {"--cycle-seconds", s.cycleSeconds.value_or(1)},
        {"--flow", s.flow},
        {"--sprinkler-spacing", s.sprinklerSpacing},
        {"--wetted-radius", s.wettedRadius},
        {"--cell-size", s.cellSize},
    };
    for (const Positive& p : positives) {
        if (!(p.value > 0) || !std::isfinite(p.value)) {
            return std::string(p.option) + " '" + number_text::Shortest(p.value) +
                   "': expected a length, speed, time or flow greater than 0";
        }
    }
    if (s.endSpeed && s.cycleSeconds) {
        return "--end-speed and --cycle-seconds both fix the length of a tick: give one of them";
    }
    const double tip = Facts().tipRadius() * s.spanLength;
    if (s.sprinklerSpacing >= 2 * tip) {
        return "--sprinkler-spacing '" + number_text::Shortest(s.sprinklerSpacing) +
               "': no sprinkler fits on a machine of " + number_text::Shortest(tip) + " m";
    }
    // The grid reaches a little beyond the straight machine, where a bent one may reach.
    const double cells = 2 * std::ceil((tip * 1.1 + s.wettedRadius) / s.cellSize) + 2;
    if (cells > kMaxGridCells) {
        return "--cell-size '" + number_text::Shortest(s.cellSize) + "': the grid would have " +
               number_text::Shortest(cells) + " cells a side, more than " +
               std::to_string(kMaxGridCells) + " (use larger cells)";
    }
    return {};
}

}  // namespace water
