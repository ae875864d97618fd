#pragma once

#include <cstdint>
#include <string>

#include "Form1Texts.h"
#include "PivotConstants.h"
#include "PivotModel.h"

// What a person who cannot see the chart is told of the machine: whether it runs, the
// direction it goes, the end tower's angle and which towers are moving, in the window's
// language. A front-end with a screen reader's live region shows the text; Form1Runner says
// when (on start, stop and a change of direction at once, and while running at most every
// kDescriptionInterval, never every tick).
namespace machine_description {

struct MachineState {
    bool Running = false;
    // The direction chosen: pivot_constants::kCounterClockwise or kClockwise.
    std::int32_t Direction = pivot_constants::kCounterClockwise;
    // Model degrees rounded to whole ones, 0 to 359: 360 is 0 again.
    int EndTowerDegrees = 0;
    // Driven on the last tick (the end tower) or latched to realign (the inner ones); none
    // while the machine is off.
    bool FirstMoving = false;
    bool MiddleMoving = false;
    bool EndMoving = false;

    friend bool operator==(const MachineState&, const MachineState&) = default;
};

// The machine as `model` left it after its last tick, switched on or off (`running`), going
// the way the operator chose (`direction`).
MachineState StateOf(const PivotModel& model, bool running, std::int32_t direction);

// One text of four sentences, from the text table.
std::string Describe(const MachineState& state,
                     form1_texts::Language language = form1_texts::kDefaultLanguage);

}  // namespace machine_description
