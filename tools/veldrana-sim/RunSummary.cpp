/*
 * Gathers what a run did, one tick at a time, and sets it out as text: a block for the run, then
 * one for each of the three towers. Each tick's state is compared with the state kept from the
 * tick before, so ticks must arrive in order and none may be left out. Turn counts, latch edges
 * and largest bends build up on the way. The report only reads these totals and the last state, so
 * making it changes nothing.
 */
#include "RunSummary.h"

#include "PivotConstants.h"

#include <cmath>

#include "NumberText.h"
#include "ReportLine.h"
#include "SimOptions.h"

namespace veldrana_sim {

namespace {

// Counts edges, not ticks: latches 0, 0, 1, 1, 0 make one start and one release however long the 1
// lasts.
void CountLatch(std::int32_t before, std::int32_t after, RunSummary::InnerTower& tower) {
    if (before == 0 && after == 1) {
        ++tower.starts;
    } else if (before == 1 && after == 0) {
        ++tower.releases;
    }
}

// The strict comparisons keep the first tick of equally large bends. Both records start at value
// 0, so a straight joint is never recorded and its tick stays 0, which BendText reads as "none".
void KeepLargestBend(double misalignment, std::int64_t tick, RunSummary::InnerTower& tower) {
    if (misalignment > tower.counterClockwise.value) {
        tower.counterClockwise = {misalignment, tick};
    } else if (misalignment < tower.clockwise.value) {
        tower.clockwise = {misalignment, tick};
    }
}

using number_text::Shortest;

// A count of ticks that need not be whole: to one decimal, without a trailing ".0".
std::string TickCount(double value) {
    // Rounding comes before the choice of decimals: 28800.04 becomes 28800.0 and prints as
    // "28800", where a test on the raw value would have given "28800.0".
    const double tenths = std::round(value * 10) / 10;
    return number_text::Fixed(tenths, tenths == std::round(tenths) ? 0 : 1);
}

std::string TurnsText(RunSummary::Turns turns) {
    return std::to_string(turns.counterClockwise) + " counter-clockwise, " +
           std::to_string(turns.clockwise) + " clockwise";
}

std::string BendText(const RunSummary::Bend& bend) {
    if (bend.tick == 0) {
        return "none";
    }
    return Shortest(bend.value) + " at tick " + std::to_string(bend.tick);
}

std::string LatchText(std::int32_t latch) {
    return std::to_string(latch) + (latch == 1 ? " (moving to realign)" : " (resting)");
}

}  // namespace

// Takes the sense from the unwrapped position, so passing from 359 to 0 degrees is not mistaken
// for a turn back. A tick without movement has sense 0 and leaves the current stretch open.
void RunSummary::TurnCount::Add(double angle) {
    const double before = unwrapped_.Value();
    const double position = unwrapped_.Follow(angle);
    const int sense = position > before ? 1 : position < before ? -1 : 0;
    // A change of sense closes the stretch and adds its length to that sense's total. The new one
    // starts at the position before this step, so the step itself counts in the new sense: after
    // 0, 10, 20, a move to 15 stores 20 counter-clockwise and leaves 5 clockwise running.
    if (sense != 0 && sense != sense_) {
        if (sense_ != 0) {
            finished_[sense_ > 0 ? 0 : 1] += std::abs(before - runStart_);
        }
        runStart_ = before;
        sense_ = sense;
    }
}

RunSummary::Turns RunSummary::TurnCount::Completed() const {
    // The stretch still under way is not in finished_ yet, so it is added here to the sense it
    // runs in.
    const double current = std::abs(unwrapped_.Value() - runStart_);
    // Stretches are summed before the cut to whole turns: two of 200 degrees in one sense make 400
    // and count as 1.
    const auto whole = [](double travel) { return static_cast<std::int64_t>(travel / 360); };
    return {whole(finished_[0] + (sense_ > 0 ? current : 0)),
            whole(finished_[1] + (sense_ < 0 ? current : 0))};
}

// last_ has to hold the previous tick's state until the end; assigned any earlier, no movement of
// the end tower and no latch edge would be seen.
void RunSummary::Add(std::int64_t tick, const PivotModel& m) {
    ++ticks_;
    if (m.EndTowerAngle != last_.EndTowerAngle) {
        ++endMoving_;
    }
    endTurns_.Add(m.EndTowerAngle);
    middleTurns_.Add(m.MiddleTowerAngle);
    firstTurns_.Add(m.FirstTowerAngle);
    CountLatch(last_.MiddleTowerLatch, m.MiddleTowerLatch, middle_);
    CountLatch(last_.FirstTowerLatch, m.FirstTowerLatch, first_);
    KeepLargestBend(m.MiddleMisalignment, tick, middle_);
    KeepLargestBend(m.FirstMisalignment, tick, first_);
    last_ = m;
}

void RunSummary::AddPanel(std::int64_t tick, const PanelRule::Decision& decision) {
    if (decision.action == PanelRule::Action::Reverse) {
        ++reversals_;
        lastReversal_ = tick;
    } else if (decision.action == PanelRule::Action::Stop) {
        stoppedAt_ = tick;
    }
}

std::string RunSummary::Report(std::string_view percentText) const {
    const PivotModel& m = last_;
    // The cycle belongs to the last percent timer, while endMoving_ covers the whole run, so the
    // two need not agree after a change of percent on the way.
    const DutyCycle cycle = DutyCycleAt(m.PercentTimer);
    const std::string cycleText = std::to_string(cycle.length) + "-tick cycle";

    std::string out = "Run\n";
    ReportLine(out, "ticks run", std::to_string(ticks_));
    // Fewer ticks than asked, or a machine that turned back, is the panel's doing: say so.
    if (panel_.Reverses()) {
        ReportLine(out, "auto-reverse",
                   "at " + Shortest(*panel_.reverseFrom) + " and " + Shortest(*panel_.reverseTo) +
                       " degrees: " + std::to_string(reversals_) +
                       (reversals_ == 1 ? " reversal" : " reversals") +
                       (reversals_ > 0 ? ", the last after tick " + std::to_string(lastReversal_)
                                       : std::string()));
    }
    if (panel_.stopAt) {
        ReportLine(out, "stop",
                   "at " + Shortest(*panel_.stopAt) + " degrees: " +
                       (stoppedAt_ > 0 ? "the machine stopped there after tick " +
                                             std::to_string(stoppedAt_) + ", which ended the run"
                                       : std::string("not reached")));
    }
    ReportLine(out, "percent timer at the end",
               std::string(percentText) + (Shortest(m.PercentTimer) != percentText
                                               ? " (reads as " + Shortest(m.PercentTimer) + ")"
                                               : ""));
    ReportLine(out, "direction at the end", DirectionNameAndValue(m.Direction));

    out += "End tower\n";
    ReportLine(out, "moving ticks",
               std::to_string(endMoving_) + " in total; " + std::to_string(cycle.moving) + " per " +
                   cycleText + " at the final percent timer");
    // Testing for no moving ticks first avoids a division by zero. With 7200 steps, 7 moving ticks
    // in a cycle of 11 give 79200 / 7, shown as 11314.3.
    ReportLine(out, "ticks per full turn",
               cycle.moving == 0
                   ? std::string("never (it does not move at this percent timer)")
                   : TickCount(static_cast<double>(pivot_constants::kEndTowerStepsPerTurn) *
                               cycle.length / cycle.moving) +
                         " (" + std::to_string(pivot_constants::kEndTowerStepsPerTurn) +
                         " moving steps, " + std::to_string(cycle.moving) + " in every " +
                         cycleText + ")");
    // Sweeping a sector back and forth, the machine never goes round: its travel adds up to
    // turns' worth, which is not the turns a full circle completes.
    const std::string_view turnsLabel =
        panel_.Reverses() ? "turns' worth of travel" : "turns completed";
    const auto turnsText = [&](const TurnCount& turns) {
        return TurnsText(turns.Completed()) +
               (panel_.Reverses() ? " (360 degrees each, sweeping the sector back and forth)" : "");
    };
    ReportLine(out, turnsLabel, turnsText(endTurns_));
    ReportLine(out, "final angle", Shortest(m.EndTowerAngle));

    auto inner = [&](std::string_view name, const InnerTower& tower, const TurnCount& turns,
                     double angle, std::int32_t latch) {
        out += name;
        out += '\n';
        ReportLine(out, "starts", std::to_string(tower.starts));
        ReportLine(out, "releases", std::to_string(tower.releases));
        ReportLine(out, "largest bend counter-clockwise", BendText(tower.counterClockwise));
        ReportLine(out, "largest bend clockwise", BendText(tower.clockwise));
        ReportLine(out, turnsLabel, turnsText(turns));
        ReportLine(out, "final angle", Shortest(angle));
        ReportLine(out, "final latch", LatchText(latch));
    };
    inner("Middle tower", middle_, middleTurns_, m.MiddleTowerAngle, m.MiddleTowerLatch);
    inner("First tower", first_, firstTurns_, m.FirstTowerAngle, m.FirstTowerLatch);
    return out;
}

}  // namespace veldrana_sim
