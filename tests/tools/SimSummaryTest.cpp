// veldrana-sim --summary against the CSV of the same run.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SimRunner.h"

namespace {

using namespace sim_test;

// The summary of a run with these arguments.
std::map<std::string, std::string> SummaryOf(std::vector<std::string> args) {
    args.push_back("--summary");
    const Outcome run = RunSim(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadSummary(run.out);
}

TEST(VeldranaSimSummary, EndTowerDutyAndPaceAtTheFinalPercentTimer) {
    struct Case {
        std::vector<std::string> args;
        std::string moving;  // the start of the "moving ticks" entry
        std::string perTurn;
    };
    const std::vector<Case> cases = {
        {{"--ticks", "1000", "--percent", "30"},
         "298 in total; 100 per 334-tick cycle",
         "24048 (7200 moving steps, 100 in every 334-tick cycle)"},
        {{"--ticks", "1000", "--percent", "60"}, "601 in total; 201 per 334-tick cycle", "11964.2"},
        {{"--ticks", "1000", "--percent", "-0.5"}, "0 in total; 0 per 334-tick cycle", "never"},
        {{"--ticks", "20000", "--percent", "0"}, "59 in total; 1 per 334-tick cycle", "2404800 "},
        {{"--ticks", "1000"}, "999 in total; 334 per 334-tick cycle", "7200 "},
        // The final percent timer counts, the earlier ones only for the total.
        {{"--ticks", "1000", "--change", "669:percent=-1"},
         "667 in total; 0 per 334-tick cycle",
         "never"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto summary = SummaryOf(c.args);
        EXPECT_TRUE(summary["End tower/moving ticks"].starts_with(c.moving))
            << summary["End tower/moving ticks"];
        EXPECT_TRUE(summary["End tower/ticks per full turn"].starts_with(c.perTurn))
            << summary["End tower/ticks per full turn"];
    }
}

TEST(VeldranaSimSummary, ATurnIsAFullTurnOfTravelInEitherSense) {
    // Clockwise, a tower's first step goes from 0 below 0 and lands on 360, the same place:
    // that step travels nothing, and the end tower's turn ends one tick later than
    // counter-clockwise.
    struct Case {
        std::vector<std::string> args;
        std::string turns;
        bool endTowerOnly;  // else every tower
    };
    const std::vector<Case> cases = {
        {{"--ticks", "2", "--direction", "cw"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "2000", "--direction", "cw"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "7200"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "7201"}, "1 counter-clockwise, 0 clockwise", true},
        {{"--ticks", "7201", "--direction", "cw"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "7202", "--direction", "cw"}, "0 counter-clockwise, 1 clockwise", true},
        {{"--ticks", "14401"}, "2 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "14401", "--direction", "cw"}, "0 counter-clockwise, 1 clockwise", true},
        {{"--ticks", "14402", "--direction", "cw"}, "0 counter-clockwise, 2 clockwise", false},
        // Back across 0 after a turn: travel, not the crossing, makes a turn.
        {{"--ticks", "9000", "--change", "7300:direction=cw"},
         "1 counter-clockwise, 0 clockwise",
         false},
        {{"--ticks", "9000", "--direction", "cw", "--change", "4000:direction=ccw", "--change",
          "8000:direction=cw"},
         "0 counter-clockwise, 0 clockwise",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto summary = SummaryOf(c.args);
        for (const char* tower : {"End tower", "Middle tower", "First tower"}) {
            if (!c.endTowerOnly || tower == std::string_view("End tower")) {
                EXPECT_EQ(summary[std::string(tower) + "/turns completed"], c.turns) << tower;
            }
        }
    }
}

// Sweeping a sector, the machine never goes round: the summary counts its travel in each sense
// in turns' worth, and says so, rather than turns completed.
TEST(VeldranaSimSummary, ASweepingMachinesTravelIsNotTurns) {
    const std::vector<std::string> args = {"--ticks", "20000", "--reverse-at", "0,90"};
    const Outcome csvRun = RunSim(args);
    ASSERT_EQ(csvRun.exitCode, 0) << csvRun.err;
    const Csv csv(csvRun.out);
    auto summary = SummaryOf(args);
    for (const auto& [section, column] : {std::pair{"End tower", "end_angle"},
                                          {"Middle tower", "middle_angle"},
                                          {"First tower", "first_angle"}}) {
        SCOPED_TRACE(section);
        double travel[2] = {0, 0};  // counter-clockwise, clockwise
        for (std::size_t row = 1; row < csv.Rows(); ++row) {
            const double change =
                std::remainder(csv.Value(row, column) - csv.Value(row - 1, column), 360.0);
            travel[change > 0 ? 0 : 1] += std::abs(change);
        }
        EXPECT_GE(travel[0], 360) << "more than a turn's worth";
        EXPECT_EQ(summary.count(std::string(section) + "/turns completed"), 0u);
        EXPECT_EQ(summary[std::string(section) + "/turns' worth of travel"],
                  std::to_string(static_cast<int>(travel[0] / 360)) + " counter-clockwise, " +
                      std::to_string(static_cast<int>(travel[1] / 360)) +
                      " clockwise (360 degrees each, sweeping the sector back and forth)");
    }
}

// The panel's acts are named: a run that ends early says why, and the reversals counted are
// the CSV's changes of direction.
TEST(VeldranaSimSummary, SaysWhatThePanelDid) {
    struct Case {
        std::vector<std::string> args;
        const char* entry;
        std::string said;  // "{last}": the tick of the CSV's last change of direction
        std::size_t rows;
    };
    const std::vector<Case> cases = {
        {{"--ticks", "20000", "--stop-at", "45"},
         "Run/stop",
         "at 45 degrees: the machine stopped there after tick 902, which ended the run",
         902},
        {{"--ticks", "200", "--stop-at", "45"}, "Run/stop", "at 45 degrees: not reached", 200},
        {{"--ticks", "20000", "--reverse-at", "0,90", "--percent", "70"},
         "Run/auto-reverse",
         "at 0 and 90 degrees: {count} reversals, the last after tick {last}",
         20000},
        {{"--ticks", "300", "--reverse-at", "0,90"},
         "Run/auto-reverse",
         "at 0 and 90 degrees: 0 reversals",
         300},
        // "-0" is the angle 0.
        {{"--ticks", "300", "--reverse-at", "-0,90"},
         "Run/auto-reverse",
         "at 0 and 90 degrees: 0 reversals",
         300},
        {{"--ticks", "200", "--stop-at", "-0"}, "Run/stop", "at 0 degrees: not reached", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome csvRun = RunSim(c.args);
        ASSERT_EQ(csvRun.exitCode, 0) << csvRun.err;
        const Csv csv(csvRun.out);
        ASSERT_EQ(csv.Rows(), c.rows);
        std::size_t changes = 0;
        std::string last;
        for (std::size_t row = 1; row < csv.Rows(); ++row) {
            if (csv.Cell(row, "direction") != csv.Cell(row - 1, "direction")) {
                ++changes;
                // The panel's relay stores the direction at once: the row of the tick it
                // acted after already shows it.
                last = csv.Cell(row, "tick");
            }
        }
        std::string said = c.said;
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"{count}", std::to_string(changes)},
              {"{last}", last}}) {
            if (const auto at = said.find(mark); at != std::string::npos) {
                said.replace(at, mark.size(), value);
            }
        }
        auto summary = SummaryOf(c.args);
        EXPECT_EQ(summary["Run/ticks run"], std::to_string(c.rows));
        EXPECT_EQ(summary[c.entry], said);
    }
}

TEST(VeldranaSimSummary, AgreesWithTheCsvOfTheSameRun) {
    // Turns both ways, starts and releases, rests and a reversal.
    const std::vector<std::string> args = {
        "--ticks",  "26000",           "--change", "7300:direction=cw",
        "--change", "9000:percent=40", "--change", "24000:percent=-3.5"};
    const Outcome csvRun = RunSim(args);
    std::vector<std::string> summaryArgs = args;
    summaryArgs.push_back("--summary");
    const Outcome summaryRun = RunSim(summaryArgs);
    ASSERT_EQ(csvRun.exitCode, 0) << csvRun.err;
    ASSERT_EQ(summaryRun.exitCode, 0) << summaryRun.err;
    const Csv csv(csvRun.out);
    ASSERT_EQ(csv.Rows(), 26000u);
    auto summary = ReadSummary(summaryRun.out);

    struct Tower {
        std::string section, angle, latch, misalignment;
        double ccwTravel = 0, cwTravel = 0;
        std::int64_t starts = 0, releases = 0;
        std::optional<std::size_t> ccwBend, cwBend;  // rows
    };
    auto tower = [](std::string section, std::string angle, std::string latch,
                    std::string misalignment) {
        Tower t;
        t.section = std::move(section);
        t.angle = std::move(angle);
        t.latch = std::move(latch);
        t.misalignment = std::move(misalignment);
        return t;
    };
    std::vector<Tower> towers = {
        tower("End tower", "end_angle", "", ""),
        tower("Middle tower", "middle_angle", "middle_latch", "middle_misalignment"),
        tower("First tower", "first_angle", "first_latch", "first_misalignment")};
    std::int64_t moving = 0;
    for (std::size_t row = 0; row < csv.Rows(); ++row) {
        for (Tower& t : towers) {
            const double before = row == 0 ? 0 : csv.Value(row - 1, t.angle);
            const double after = csv.Value(row, t.angle);
            // 0 and 360 are one place: a change of more than half a turn is a wrap.
            const double change = std::remainder(after - before, 360.0);
            (change > 0 ? t.ccwTravel : t.cwTravel) += std::abs(change);
            if (t.latch.empty()) {
                moving += after != before ? 1 : 0;
                continue;
            }
            const std::string latchBefore = row == 0 ? "0" : csv.Cell(row - 1, t.latch);
            const std::string latchAfter = csv.Cell(row, t.latch);
            t.starts += latchBefore == "0" && latchAfter == "1" ? 1 : 0;
            t.releases += latchBefore == "1" && latchAfter == "0" ? 1 : 0;
            const double bend = csv.Value(row, t.misalignment);
            if (bend > (t.ccwBend ? csv.Value(*t.ccwBend, t.misalignment) : 0.0)) {
                t.ccwBend = row;
            }
            if (bend < (t.cwBend ? csv.Value(*t.cwBend, t.misalignment) : 0.0)) {
                t.cwBend = row;
            }
        }
    }

    const std::size_t last = csv.Rows() - 1;
    EXPECT_EQ(summary["Run/ticks run"], "26000");
    EXPECT_EQ(summary["Run/percent timer at the end"], "-3.5");
    EXPECT_EQ(summary["Run/direction at the end"], "clockwise (cw)");
    EXPECT_TRUE(summary["End tower/moving ticks"].starts_with(std::to_string(moving) + " in"));
    for (const Tower& t : towers) {
        SCOPED_TRACE(t.section);
        // Far from a whole turn, so that the sums' rounding cannot tip the count.
        const auto turns = [](double travel) {
            EXPECT_GT(std::abs(travel / 360 - std::round(travel / 360)), 0.01) << travel;
            return std::to_string(static_cast<std::int64_t>(travel / 360));
        };
        EXPECT_GE(t.ccwTravel, 360);
        EXPECT_GE(t.cwTravel, 360);
        EXPECT_EQ(summary[t.section + "/turns completed"],
                  turns(t.ccwTravel) + " counter-clockwise, " + turns(t.cwTravel) + " clockwise");
        EXPECT_EQ(summary[t.section + "/final angle"], csv.Cell(last, t.angle));
        if (t.latch.empty()) {
            continue;
        }
        EXPECT_EQ(summary[t.section + "/starts"], std::to_string(t.starts));
        EXPECT_EQ(summary[t.section + "/releases"], std::to_string(t.releases));
        ASSERT_TRUE(t.ccwBend && t.cwBend);
        EXPECT_EQ(
            summary[t.section + "/largest bend counter-clockwise"],
            csv.Cell(*t.ccwBend, t.misalignment) + " at tick " + csv.Cell(*t.ccwBend, "tick"));
        EXPECT_EQ(summary[t.section + "/largest bend clockwise"],
                  csv.Cell(*t.cwBend, t.misalignment) + " at tick " + csv.Cell(*t.cwBend, "tick"));
        EXPECT_TRUE(summary[t.section + "/final latch"].starts_with(csv.Cell(last, t.latch)));
    }
}

}  // namespace
