// veldrana-sim's CSV of a run of ticks: its rows, its header and its marks.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SimRunner.h"

namespace {

using namespace sim_test;

// A cell of one printed tick: its exact text, or a value to six decimals.
struct Cell {
    std::int64_t tick;
    std::string column;
    // A cell in the table sets either text or near and leaves the other empty; the loop tests the
    // two independently.
    std::optional<std::string> text;
    std::optional<double> near;
};

struct GoldenCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Cell> cells;
};

TEST(VeldranaSimCsv, GoldenRowsOfTheWorkedRuns) {
    // The end tower first moves at tick 2, by 0.05 a tick: 68 steps make 3.4 at tick 69, and 7199
    // make 359.95 at tick 7200. Exact texts such as 359.95000000004757 also pin how rounding
    // builds up in the sum. With 3.14 for pi, middle_y at tick 70 comes from the 0.1 degrees of
    // tick 69: 2 x 0.1 x 3.14 / 180 = 0.003489.
    const std::vector<GoldenCase> cases = {
        {"counter-clockwise, the alignment rule",
         {"--ticks", "70", "--from", "68"},
         {
             {68, "middle_misalignment", {}, 9.993500},
             {68, "middle_latch", "0", {}},
             {69, "end_angle", {}, 3.4},
             {69, "middle_misalignment", {}, 10.140954},
             {69, "middle_angle", "0.1", {}},
             {69, "middle_latch", "1", {}},
             // The points of the inner towers lag their angles by one tick.
             {69, "middle_x", "2", {}},
             {69, "middle_y", "0", {}},
             {70, "middle_angle", "0.2", {}},
             {70, "middle_x", {}, 1.999997},
             {70, "middle_y", {}, 0.003489},
         }},
        {"counter-clockwise, the first turns",
         {"--ticks", "7226", "--from", "7200"},
         {
             {7200, "end_angle", "359.95000000004757", {}},
             {7201, "end_angle", "0", {}},
             {7201, "end_x", "3", {}},
             {7201, "end_y", "0", {}},
             {7209, "middle_angle", "359.90000000001334", {}},
             {7210, "middle_angle", "0", {}},
             {7225, "first_angle", "359.9999999999911", {}},
             {7226, "first_angle", "0", {}},
         }},
        {"the relative-time cycle",
         {"--ticks", "335", "--every", "1", "--from", "100"},
         {
             {100, "relative_time", "30.00000000000005", {}},
             {333, "relative_time", "99.89999999999941", {}},
             {334, "relative_time", "0", {}},
             {335, "relative_time", "0.3", {}},
         }},
        {"clockwise: the first step lands on 360",
         {"--ticks", "3", "--direction", "cw"},
         {
             {1, "end_angle", "0", {}},
             {1, "direction", "-1", {}},
             {2, "end_angle", "360", {}},
             {3, "end_angle", "359.95", {}},
         }},
        {"percent 0 for 20000 ticks",
         {"--ticks", "20000", "--percent", "0", "--every", "20000"},
         {
             {20000, "end_angle", "2.9499999999999975", {}},
             {20000, "middle_angle", "0", {}},
             {20000, "first_angle", "0", {}},
         }},
    };
    // In the percent 0 case the end tower moves once per relative-time cycle. A cycle is 334 ticks
    // (0 to 99.9 by 0.3), so 20000 ticks hold 59 whole ones, and 59 x 0.05 = 2.95.
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunSim(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Csv csv(run.out);
        for (const Cell& cell : c.cells) {
            // Rows are found by tick, not by position, since --from and --every leave ticks out. A
            // missing row ends the test before it is dereferenced.
            const auto row = csv.RowOf(cell.tick);
            ASSERT_TRUE(row.has_value()) << "tick " << cell.tick;
            SCOPED_TRACE("tick " + std::to_string(cell.tick) + " " + cell.column);
            if (cell.text) {
                EXPECT_EQ(csv.Cell(*row, cell.column), *cell.text);
            }
            if (cell.near) {
                // 5e-7 is half a unit of the sixth decimal, the precision to which these values
                // are given.
                EXPECT_NEAR(csv.Value(*row, cell.column), *cell.near, 5e-7);
            }
        }
    }
}

TEST(VeldranaSimCsv, FirstRowIsTheStraightMachineAndTheDirectionStoredForTickTwo) {
    const Outcome run = RunSim({"--ticks", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compared byte for byte, the final newline included. With the angles at 0 the machine lies
    // along the x axis, so the middle and end points are (2, 0) and (3, 0).
    EXPECT_EQ(run.out, std::string(kHeader) + "\n1,0.3,0,0,0,0,0,1,1,0,2,0,3,0,3.5,0,0,0,0,0,0\n");
}

TEST(VeldranaSimCsv, WritesTheMultiplesOfEveryFromTheFirstTick) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::int64_t> ticks;
    };
    // --every picks multiples counted from 0, not from --from: with 10 and a start at 11 the first
    // row is 20, not 11 or 21. A last tick that is no multiple, such as 25, gets no row.
    const std::vector<Case> cases = {
        {{"--ticks", "4"}, {1, 2, 3, 4}},
        {{"--ticks", "25", "--every", "10"}, {10, 20}},
        {{"--ticks", "25", "--every", "10", "--from", "11"}, {20}},
        {{"--ticks", "25", "--every=5", "--from=15"}, {15, 20, 25}},
        {{"--ticks", "25", "--from", "24"}, {24, 25}},
        {{"--ticks", "9", "--every", "10"}, {}},
        {{"--ticks", "9", "--from", "10"}, {}},
    };
    for (const Case& c : cases) {
        const Outcome run = RunSim(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Csv csv(run.out);
        // The header is expected even from the runs that print no row.
        EXPECT_EQ(csv.Header(), kHeader);
        std::vector<std::int64_t> ticks;
        for (std::size_t row = 0; row < csv.Rows(); ++row) {
            ticks.push_back(csv.TickOf(row));
        }
        EXPECT_EQ(ticks, c.ticks) << testing::PrintToString(c.args);
    }
}

TEST(VeldranaSimCsv, PercentChangeActsOnItsTickAndDirectionChangeOneTickLater) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> endAngles;  // ticks 1, 2, ...
        std::vector<std::string> directions;
    };
    // At percent -1 the end tower stands still, and 100 given for tick 3 already moves it in tick
    // 3. A direction given for tick 3 shows in that row's direction column, yet the tower still
    // goes from 0.05 to 0.1 and turns back in tick 4. Given for tick 1, it acts in tick 2, the
    // first that moves, so the angle steps from 0 to 360.
    const std::vector<Case> cases = {
        {"percent change",
         {"--ticks", "4", "--percent", "-1", "--change", "3:percent=100"},
         {"0", "0", "0.05", "0.1"},
         {"1", "1", "1", "1"}},
        {"percent changes at one tick: the last one counts",
         {"--ticks", "4", "--change", "3:percent=-1", "--change", "3:percent=100", "--change",
          "4:percent=-1"},
         {"0", "0.05", "0.1", "0.1"},
         {"1", "1", "1", "1"}},
        {"direction change",
         {"--ticks", "5", "--change", "3:direction=cw"},
         {"0", "0.05", "0.1", "0.05", "0"},
         {"1", "1", "-1", "-1", "-1"}},
        {"direction change before the first tick",
         {"--ticks", "3", "--change", "1:direction=cw", "--change", "3:direction=ccw"},
         {"0", "360", "359.95"},
         {"-1", "-1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunSim(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Csv csv(run.out);
        // Asserted because the row number indexes the expected lists below. With a row for every
        // tick, row + 1 is the tick.
        ASSERT_EQ(csv.Rows(), c.endAngles.size());
        for (std::size_t row = 0; row < csv.Rows(); ++row) {
            EXPECT_NEAR(csv.Value(row, "end_angle"), ToDouble(c.endAngles[row]), 1e-12)
                << "tick " << row + 1;
            EXPECT_EQ(csv.Cell(row, "direction"), c.directions[row]) << "tick " << row + 1;
        }
    }
}

TEST(VeldranaSimCsv, ReadsThePercentTextAsTheWindowsBoxDoes) {
    // The list ends with --percent so that the text under test follows as its value. 700 ticks
    // cover two whole cycles of the relative time, 668 ticks.
    const std::vector<std::string> base = {"--ticks", "700", "--every", "7", "--percent"};
    auto run = [&](const std::string& text) {
        std::vector<std::string> args = base;
        args.push_back(text);
        return RunSim(args);
    };
    const Outcome reference = run("50");
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    for (const char* text : {" 50 ", "+50", "50.", "5e1", "5E+1", "500e-1", "050.000"}) {
        const Outcome same = run(text);
        EXPECT_EQ(same.exitCode, 0) << text;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both outputs in full.
        EXPECT_TRUE(same.out == reference.out) << "'" << text << "' reads as 50";
    }
    // The relative time passes 50.1 and 50.4 before 50.5.
    EXPECT_TRUE(run("50.5").out != reference.out);
}

// --decimal-comma changes only the marks: ';' between fields and ',' in numbers, the header
// too, row by row however long the run; the summary is no CSV and stays as it is.
TEST(VeldranaSimCsv, TheDecimalCommaChangesOnlyTheMarks) {
    struct Case {
        std::vector<std::string> args;
        bool csv;
    };
    const std::vector<Case> cases = {
        {{"--ticks", "400"}, true},
        {{"--ticks", "700", "--percent", "37.5", "--direction", "cw", "--from", "300"}, true},
        // Longer than one write, so rows are given their marks across the buffer's ends.
        {{"--ticks", "6000", "--percent", "60", "--change", "3000:direction=cw"}, true},
        {{"--ticks", "400", "--every", "1000"}, true},
        {{"--ticks", "8000", "--percent", "30", "--summary"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome plain = RunSim(c.args);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        std::vector<std::string> args = c.args;
        args.push_back("--decimal-comma");
        const Outcome comma = RunSim(args);
        ASSERT_EQ(comma.exitCode, 0) << comma.err;
        EXPECT_EQ(comma.err, plain.err);

        std::string expected = plain.out;
        if (c.csv) {
            EXPECT_TRUE(expected.starts_with(std::string(kHeader) + "\n"));
            for (char& mark : expected) {
                // Both marks are exchanged in one pass: "1,0.3" becomes "1;0,3". Turning '.' into
                // ',' first and then ',' into ';' would change the decimal marks twice.
                mark = mark == ',' ? ';' : mark == '.' ? ',' : mark;
            }
        }
        EXPECT_TRUE(comma.out == expected) << comma.out.substr(0, 400);
    }
}

// The panel's auto-reverse keeps the end tower between its angles, reversing where it reaches
// one; its stop ends the run with the tick that reached the angle. The angles are true
// degrees: 90 of them are 90 x pi / 3.14 model degrees.
TEST(VeldranaSimCsv, ThePanelReversesAndStopsWhereAsked) {
    // The model takes pi as 3.14, so 90 true degrees are about 90.046 of its own. Moving by 0.05,
    // the tower reaches that at 90.05, a little beyond, which is why the bounds below are widened
    // by one step.
    const double toModel = 3.141592653589793 / 3.14;
    const double step = 0.05;
    struct Case {
        std::vector<std::string> args;
        double lowest, highest;  // model degrees the end tower stays within
        bool stops;              // ends before its ticks
        double last = 0;         // the last row's end angle, for a stop, within a step
    };
    // The sector 30,60 is entered clockwise from 360, so its upper bound is 360 and not 60. The
    // sector 350,10 lies across 0, where the angles run up to 360 and on from 0, so its bounds
    // exclude nothing and the count of reversals is what tests it.
    const std::vector<Case> cases = {
        {{"--ticks", "12000", "--reverse-at", "0,90"}, 0, 90 * toModel + step, false},
        {{"--ticks", "12000", "--reverse-at", "30,60", "--direction", "cw"},
         30 * toModel - step,
         360,
         false},
        {{"--ticks", "12000", "--reverse-at", "350,10"}, 0, 360, false},
        // The least sector the panel takes, 1 degree (the water run asks for more: its sprinklers'
        // wetted diameter at the tip).
        {{"--ticks", "12000", "--reverse-at", "10,11"}, 0, 11 * toModel + step, false},
        {{"--ticks", "12000", "--stop-at", "45"}, 0, 45 * toModel + step, true, 45 * toModel},
        {{"--ticks", "12000", "--stop-at", "300", "--direction", "cw"},
         300 * toModel - step,
         360,
         true,
         300 * toModel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome run = RunSim(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Csv csv(run.out);
        ASSERT_GT(csv.Rows(), 1u);
        // There is one row a tick, so fewer than 12000 rows means that the run ended early.
        // Stopping at 45 takes about 900.
        EXPECT_EQ(csv.Rows() < 12000u, c.stops);
        int reversals = 0;
        for (std::size_t row = 1; row < csv.Rows(); ++row) {
            const double angle = csv.Value(row, "end_angle");
            // 0 and 360 are one place, where the machine starts and where it reverses at 0.
            if (angle != 0 && angle != 360) {
                EXPECT_GE(angle, c.lowest) << "tick " << csv.TickOf(row);
                EXPECT_LE(angle, c.highest) << "tick " << csv.TickOf(row);
            }
            // A reversal is a change of the direction column from one row to the next, which is
            // why the loop starts at the second row.
            reversals += csv.Cell(row, "direction") != csv.Cell(row - 1, "direction") ? 1 : 0;
        }
        // A stop must end the run without turning the machine round. Of the other cases, 0,90
        // reverses least often: 600 degrees of travel hold six stretches of 90, well above the 4
        // asked for.
        if (c.stops) {
            EXPECT_EQ(reversals, 0);
            EXPECT_NEAR(csv.Value(csv.Rows() - 1, "end_angle"), c.last, step);
        } else {
            // 12000 ticks travel 600 model degrees.
            EXPECT_GE(reversals, 4);
        }
    }
}

}  // namespace
