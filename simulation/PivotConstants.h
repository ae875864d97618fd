#pragma once

#include <cstdint>

// The machine's fixed numbers that drawings, tools and benchmarks need as well as the model.
// The model's arithmetic constants, in the width it computes in, are in PivotArithmetic.h.
namespace pivot_constants {

// Model degrees of bend past which an inner tower starts (and, negated, stops) moving.
inline constexpr double kAlignmentThreshold = 10;
// Model degrees of one turn; an angle past it starts again from 0.
inline constexpr double kFullTurn = 360;
// Model degrees the end tower moves in one moving tick.
inline constexpr double kEndTowerStep = 0.05;
// Moving ticks of the end tower in one turn: kFullTurn / kEndTowerStep.
inline constexpr int kEndTowerStepsPerTurn = 7200;
// The model's two directions of travel, as Direction holds them (0: none set yet).
inline constexpr std::int32_t kCounterClockwise = +1;
inline constexpr std::int32_t kClockwise = -1;
// Spans from the centre to the overhang tip while the machine is straight: the radius of the
// circle the tip sweeps.
inline constexpr double kTipRadius = 3.5;

}  // namespace pivot_constants
