#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PivotModel.h"

namespace veldrana_sim {

// What a run did, gathered tick by tick, and the report that --summary prints.
class RunSummary {
  public:
    // After every tick's event, in order.
    void Add(std::int64_t tick, const PivotModel& model);

    // The report; `percentText` is the percent-timer text in force at the end of the run.
    std::string Report(std::string_view percentText) const;

    struct Turns {
        std::int64_t counterClockwise = 0;  // wraps past 360 to 0
        std::int64_t clockwise = 0;         // wraps below 0 to 360
    };
    // The largest bend seen at an inner tower in one sense, and the first tick it was seen.
    struct Bend {
        double value = 0;
        std::int64_t tick = 0;  // 0: no bend in this sense
    };
    struct InnerTower {
        std::int64_t starts = 0;    // latch 0 to 1
        std::int64_t releases = 0;  // latch 1 to 0
        Bend counterClockwise;      // largest positive misalignment
        Bend clockwise;             // most negative misalignment
    };

  private:
    std::int64_t ticks_ = 0;
    std::int64_t endMoving_ = 0;
    Turns endTurns_, middleTurns_, firstTurns_;
    InnerTower middle_, first_;
    PivotModel last_;  // the state after the latest tick; at first the start state
};

// The relative-time cycle and how much of it the end tower moves at a given percent timer.
struct DutyCycle {
    int length = 0;  // ticks from one reset tick to the next
    int moving = 0;  // ticks of the cycle whose relative time does not exceed the percent
};
DutyCycle DutyCycleAt(double percent);

}  // namespace veldrana_sim
