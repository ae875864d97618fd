#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DutyCycle.h"
#include "PanelRule.h"
#include "PivotModel.h"
#include "UnwrappedAngle.h"

namespace veldrana_sim {

// What a run did, gathered tick by tick, and the report that --summary prints.
class RunSummary {
  public:
    explicit RunSummary(const PanelSettings& panel = {}) : panel_(panel) {}

    // After every tick's event, in order.
    void Add(std::int64_t tick, const PivotModel& model);
    // What the panel did after a tick's event, before that tick is added.
    void AddPanel(std::int64_t tick, const PanelRule::Decision& decision);

    // The report; `percentText` is the percent-timer text in force at the end of the run.
    std::string Report(std::string_view percentText) const;

    // Full turns of travel in each sense.
    struct Turns {
        std::int64_t counterClockwise = 0;
        std::int64_t clockwise = 0;
    };
    // Follows one tower's travel in each sense across the wraps of its angle.
    class TurnCount {
      public:
        // The tower's angle after each tick, in order.
        void Add(double angle);
        Turns Completed() const;

      private:
        UnwrappedAngle unwrapped_;     // the angle over turns
        double runStart_ = 0;          // the unwrapped angle where the travel in this sense began
        int sense_ = 0;                // +1 counter-clockwise, -1 clockwise, 0 before any travel
        double finished_[2] = {0, 0};  // the earlier runs: counter-clockwise, clockwise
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
    PanelSettings panel_;
    std::int64_t reversals_ = 0, lastReversal_ = 0, stoppedAt_ = 0;  // ticks; 0: none
    std::int64_t ticks_ = 0;
    std::int64_t endMoving_ = 0;
    TurnCount endTurns_, middleTurns_, firstTurns_;
    InnerTower middle_, first_;
    PivotModel last_;  // the state after the latest tick; at first the start state
};

}  // namespace veldrana_sim
