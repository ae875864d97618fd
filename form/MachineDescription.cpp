#include "MachineDescription.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace machine_description {

namespace {

using form1_texts::Phrase;

// The phrase with its "{}" replaced by `value`.
std::string Filled(Phrase phrase, form1_texts::Language language, const std::string& value) {
    std::string text(form1_texts::Text(phrase, language));
    const std::size_t at = text.find("{}");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

int WholeDegrees(double angle) {
    // Half a degree up, then down to a whole one: exact in binary floating point, so every
    // build rounds alike.
    const int degrees = static_cast<int>(std::floor(angle + 0.5));
    const int turn = static_cast<int>(pivot_constants::kFullTurn);
    return ((degrees % turn) + turn) % turn;
}

}  // namespace

MachineState StateOf(const PivotModel& model, bool running, std::int32_t direction) {
    MachineState state;
    state.Running = running;
    state.Direction = direction;
    state.EndTowerDegrees = WholeDegrees(model.EndTowerAngle);
    if (running) {
        // Switched on before its first tick, the machine has no direction stored yet; the
        // first tick stores the chosen one, and the end tower is driven from the next tick on.
        // Said at the start, "no tower moving" would stand for the seconds until the next
        // description while the end tower visibly moves.
        const std::int32_t driven = model.Direction != 0 ? model.Direction : direction;
        state.EndMoving =
            driven != 0 && PivotModel::EndTowerMoves(model.RelativeTime, model.PercentTimer);
        state.MiddleMoving = model.MiddleTowerLatch == 1;
        state.FirstMoving = model.FirstTowerLatch == 1;
    }
    return state;
}

std::string Describe(const MachineState& state, form1_texts::Language language) {
    const auto text = [language](Phrase phrase) {
        return std::string(form1_texts::Text(phrase, language));
    };
    std::string description = text(state.Running ? Phrase::MachineRunning : Phrase::MachineStopped);
    description += ' ';
    description += text(state.Direction == pivot_constants::kClockwise ? Phrase::Clockwise
                                                                       : Phrase::CounterClockwise);
    description += ' ';
    description += Filled(Phrase::EndTowerAngle, language, std::to_string(state.EndTowerDegrees));
    description += ' ';
    // From the centre outwards.
    std::vector<std::string> moving;
    if (state.FirstMoving) {
        moving.push_back(text(Phrase::FirstTower));
    }
    if (state.MiddleMoving) {
        moving.push_back(text(Phrase::MiddleTower));
    }
    if (state.EndMoving) {
        moving.push_back(text(Phrase::EndTower));
    }
    if (moving.empty()) {
        description += text(Phrase::NoTowerMoving);
    } else {
        std::string list;
        for (const std::string& tower : moving) {
            list += (list.empty() ? "" : ", ") + tower;
        }
        description += Filled(Phrase::TowersMoving, language, list);
    }
    return description;
}

}  // namespace machine_description
