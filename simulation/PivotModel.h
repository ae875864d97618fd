#pragma once

#include <cstdint>

#include "PivotGeometry.h"

// The whole behaviour of the simulated centre-pivot machine, free of any window.
//
// A plain record: every field can be read (and, for tests and tools, set). One tick is
// AdvanceRelativeTime followed by AdvanceTowers; Tick runs them between the stores of the
// percent timer and of the next direction, as a timer event does. Angles are in model
// degrees, where 3.14 stands for pi, so 360 model degrees are a little short of a full turn.
struct PivotModel {
    // State.
    double RelativeTime = 0;  // position in the relative-time cycle
    double PercentTimer = 0;  // share of each cycle during which the end tower moves
    double EndTowerAngle = 0;
    double MiddleTowerAngle = 0;
    double FirstTowerAngle = 0;
    std::int32_t MiddleTowerLatch = 0;  // 1 while the middle tower moves to realign
    std::int32_t FirstTowerLatch = 0;
    // pivot_constants::kCounterClockwise or kClockwise; 0 before the first set.
    std::int32_t Direction = 0;

    // Values of the last tick, all 0 before the first one.
    double FirstX = 0, FirstY = 0;
    double MiddleX = 0, MiddleY = 0;
    double EndX = 0, EndY = 0;
    double TipX = 0, TipY = 0;
    double Span1Heading = 0, Span2Heading = 0, Span3Heading = 0;
    double MiddleMisalignment = 0, FirstMisalignment = 0;

    // Zeroes the three angles and both latches; nothing else.
    void Reset();
    void SetPercentTimer(double percent) { PercentTimer = percent; }
    void SetDirection(std::int32_t direction) { Direction = direction; }

    // Whether the end tower is driven on a tick at this relative time: for the share of the
    // cycle the percent timer allows.
    static bool EndTowerMoves(double relativeTime, double percentTimer) {
        return !(relativeTime > percentTimer);
    }

    // First phase of a tick: returns the new relative time.
    double AdvanceRelativeTime();
    // Second phase: drives the towers and returns the points of this tick. The inner
    // towers are placed where they stood before this tick moved them.
    PivotGeometry AdvanceTowers();

    // The model's part of one timer event, in the window's order: stores `percent` as the
    // percent timer, advances the relative time, drives the towers with the direction stored
    // by the event before, then stores `nextDirection` for the next tick. Returns this tick's
    // points. The window's own handler keeps these calls apart, because it reads and writes
    // its controls between them.
    PivotGeometry Tick(double percent, std::int32_t nextDirection);

    // The alignment rule for one inner tower, given the direction, the tower's folded
    // misalignment and its latch: whether the tower steps this tick, and its latch after.
    struct AlignmentDecision {
        bool Steps;
        std::int32_t Latch;
    };
    static AlignmentDecision Align(std::int32_t direction, double misalignment, std::int32_t latch);

    // Takes a raw difference of two headings near +-180 back to a small bend.
    static double FoldMisalignment(double raw);

    // Heading of a span whose x-extent is exactly zero: the limit of the slope angle,
    // 90 x pi / 3.14 model degrees, signed by the y-extent.
    static const double kVerticalHeading;

  private:
    // Sine and cosine are by far the dearest part of a tick, and most ticks leave at
    // least one tower where it was. A position depends on its angle alone, so the last
    // angle placed is remembered and an unchanged angle reuses the stored x and y
    // (bit for bit what a new evaluation would give). NaN means "nothing placed yet".
    struct PlacedAngles {
        double End = kNothingPlaced;
        double Middle = kNothingPlaced;
        double First = kNothingPlaced;
    };
    static const double kNothingPlaced;
    PlacedAngles placed_;
};
