// The chart in words: what each state of the machine reads as, in each language.
#include <gtest/gtest.h>

#include <string>

#include "MachineDescription.h"
#include "PivotConstants.h"

namespace {

using form1_texts::Language;
using machine_description::Describe;
using machine_description::MachineState;
using machine_description::StateOf;

constexpr std::int32_t kCw = pivot_constants::kClockwise;
constexpr std::int32_t kCcw = pivot_constants::kCounterClockwise;

TEST(MachineDescription, EachStateInEachLanguage) {
    struct Row {
        MachineState state;
        Language language;
        std::string text;
    };
    const Row rows[] = {
        {{false, kCcw, 0, false, false, false},
         Language::Portuguese,
         "Máquina desligada. Sentido anti-horário. Torre final a 0 graus. "
         "Nenhuma torre em movimento."},
        {{true, kCw, 271, true, false, true},
         Language::Portuguese,
         "Máquina ligada. Sentido horário. Torre final a 271 graus. "
         "Em movimento: primeira torre, torre final."},
        {{true, kCcw, 45, true, true, true},
         Language::English,
         "Machine running. Anticlockwise. End tower at 45 degrees. "
         "Moving: first tower, middle tower, end tower."},
        {{false, kCw, 359, false, false, false},
         Language::English,
         "Machine stopped. Clockwise. End tower at 359 degrees. No tower moving."},
        {{true, kCw, 90, false, true, false},
         Language::Spanish,
         "Máquina encendida. Sentido horario. Torre final a 90 grados. "
         "En movimiento: torre central."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Describe(row.state, row.language), row.text);
    }
}

// The angle in whole model degrees, halves up, a whole turn back to 0; the towers that move
// only while the machine is on: the end tower on a tick its percent timer drives, the inner
// ones while latched.
TEST(MachineDescription, TheStateReadFromTheModel) {
    struct Row {
        double angle;
        int degrees;
    };
    for (const Row& row :
         {Row{0, 0}, Row{0.49, 0}, Row{0.5, 1}, Row{119.95, 120}, Row{359.5, 0}, Row{360, 0}}) {
        PivotModel model;
        model.EndTowerAngle = row.angle;
        EXPECT_EQ(StateOf(model, false, kCcw).EndTowerDegrees, row.degrees) << row.angle;
    }

    PivotModel model;
    model.Direction = kCw;
    model.PercentTimer = 50;
    model.RelativeTime = 30;
    model.MiddleTowerLatch = 1;
    EXPECT_EQ(StateOf(model, true, kCw), (MachineState{true, kCw, 0, false, true, true}));
    EXPECT_EQ(StateOf(model, false, kCw), (MachineState{false, kCw, 0, false, false, false}));
    model.RelativeTime = 50.1;  // past the percent timer: the end tower rests
    model.FirstTowerLatch = 1;
    EXPECT_EQ(StateOf(model, true, kCcw), (MachineState{true, kCcw, 0, true, true, false}));
    // Switched on before the first tick stored a direction: the end tower is driven from the
    // next tick on, the way the operator chose, as far as the percent timer lets it.
    model.Direction = 0;
    model.RelativeTime = 0.3;
    EXPECT_TRUE(StateOf(model, true, kCcw).EndMoving);
    model.RelativeTime = 50.1;
    EXPECT_FALSE(StateOf(model, true, kCcw).EndMoving);
}

}  // namespace
