// veldrana-sim's water on the field: the report, the grid, the profile and the map.
#include <QColor>
#include <QImage>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "SimRunner.h"

namespace {

using namespace sim_test;

TEST(VeldranaSimWater, TheFiguresTheGridAndTheMapDescribeTheSameWater) {
    const TempFolder folder;
    const fs::path map = folder.Path() / "field.png", grid = folder.Path() / "field.csv";
    const Outcome run =
        RunSim({"--water", "--percent", "50", "--cell-size", "2", "--water-map", map.string(),
                "--water-csv", grid.string()},
               WithEnvironment({{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, {}}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = ReadSummary(run.out);

    // "V m3 on the grid, V m3 pumped"
    const std::vector<std::string> balance = Split(report["Depth (whole run)/water balance"], ' ');
    ASSERT_EQ(balance.size(), 8u) << report["Depth (whole run)/water balance"];
    EXPECT_EQ(balance[0], balance[5]);
    const Csv cells(ReadAll(grid));
    EXPECT_EQ(cells.Header(), "x_m,y_m,depth_mm");
    double volume = 0;
    for (std::size_t row = 0; row < cells.Rows(); ++row) {
        volume += cells.Value(row, "depth_mm") / 1000 * 2 * 2;
    }
    EXPECT_NEAR(volume, ToDouble(balance[0]), 0.001);
    const double side = std::sqrt(static_cast<double>(cells.Rows()));
    EXPECT_EQ(side, std::floor(side)) << "a square grid";
    EXPECT_EQ(cells.Value(0, "x_m"), cells.Value(0, "y_m"));
    EXPECT_EQ(cells.Value(0, "x_m"), -cells.Value(cells.Rows() - 1, "x_m"));

    const QImage image(QString::fromStdString(map.string()), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 1060));
    // The field's colours fill most of the circle the tip sweeps, some 370 pixels across.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            coloured += spread > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 300000);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "nothing but the two files";
}

// Every figure is text a reader can use, however far the settings go; a figure that would
// mislead says so.
TEST(VeldranaSimWater, EveryFigureIsFiniteTextAndAMisleadingOneSaysSo) {
    struct Case {
        std::vector<std::string> args;
        std::string entry;     // "Section/label" of the report
        std::string expected;  // how its value starts
        std::string note;      // on standard error, or empty for nothing there
    };
    const Case cases[] = {
        {{"--percent", "1e100"},
         "Spoking/end tower per cycle",
         "the end tower never stops: no spoking",
         ""},
        {{}, "Spoking/end tower per cycle", "the end tower never stops: no spoking", ""},
        {{"--percent", "50"}, "Spoking/end tower per cycle", "21.85 m = 2.73 wetted radii", ""},
        // Above 100 the machine runs as at 100, and so does the rule.
        {{"--percent", "150"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "8.16 mm (depth(100) = 8.16 mm)",
         ""},
        {{"--cell-size", "4"},
         "Machine/grid",
         "cells of 4 m (fewer than 4 cells per wetted radius",
         "veldrana-sim: note: fewer than 4 cells per wetted radius of 8 m"},
        {{"--cell-size", "2"}, "Machine/grid", "cells of 2 m\n", ""},
        // A percent so small that 100/p overflows, or has hundreds of digits: beyond any field.
        {{"--percent", "1e-320", "--cell-size", "2"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "more than 10^6 mm (depth(100) = 8.16 mm)",
         ""},
        {{"--percent", "1e-300", "--cell-size", "2"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "more than 10^6 mm (depth(100) = 8.16 mm)",
         ""},
        {{"--percent", "0", "--cell-size", "2"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "none at percent 0\n",
         ""},
        // The corners of what a real machine can be.
        {{"--end-speed", "0.5", "--span-length", "80", "--flow", "2000", "--percent", "0.5"},
         "Machine/tick",
         "25.120 s",
         ""},
        {{"--cycle-seconds", "10", "--span-length", "20", "--flow", "1", "--wetted-radius", "1.5",
          "--cell-size", "0.25"},
         "Machine/tick",
         "0.030 s",
         ""},
        // Christiansen's CU of a band the gun barely wets falls below 0: said in words.
        {{"--turns", "3", "--end-gun", "52,1.6", "--pattern", "triangular", "--cell-size", "2"},
         "End gun's band (beyond the overhang tip)/mean depth in the band",
         "0.91 mm (its cells, the sprinklers' fringe included), CU below 0 (very uneven)\n",
         ""},
        // Lengths worked out from a span of 36.3 m, rounded as the report's other lengths are.
        {{"--end-gun", "25,30", "--span-length", "36.3", "--cell-size", "2"},
         "Machine/span length",
         "36.3 m (towers at 36.3, 72.6 and 108.9 m, overhang tip at 127.05 m)\n",
         ""},
        {{"--end-gun", "25,30", "--span-length", "36.3", "--cell-size", "2"},
         "End gun's band (beyond the overhang tip)/band",
         "from 127.05 to 152.05 m, ",
         ""},
        {{"--span-length", "36.3", "--cell-size", "2"},
         "Machine/sprinklers",
         "42, every 3 m from 2.55 to 125.55 m, ",
         ""},
        {{"--span-length", "36.3", "--cell-size", "2"},
         "Uniformity along travel (cans every 1 m of arc)/end tower, 108.9 m",
         "CU ",
         ""},
        // "-0" is the angle 0.
        {{"--reverse-at", "-0,90", "--cell-size", "2"},
         "Run/sector irrigated",
         "0 to 90 degrees counter-clockwise",
         ""},
        {{"--stop-at", "-0", "--cell-size", "2"}, "Run/stop", "at 0 degrees\n", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--water"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::ranges::all_of(run.out, [](char ch) {
            return ch == '\n' || (ch >= ' ' && ch < 127);
        })) << run.out;
        EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
        // No arithmetic's last bits ("127.04999999999998"), no "-0" and no share below nothing.
        for (const char* unread : {R"(\.[0-9]{5,})", R"((^|[^0-9.])-0($|[^0-9.]))", "CU -"}) {
            std::smatch found;
            EXPECT_FALSE(std::regex_search(run.out, found, std::regex(unread))) << found.str();
        }
        auto report = ReadSummary(run.out);
        EXPECT_TRUE((report[c.entry] + "\n").starts_with(c.expected)) << report[c.entry];
        if (c.entry.ends_with("x 100/p")) {
            EXPECT_LE(report[c.entry].size(), 80u) << "a depth in the report's usual width";
        }
        EXPECT_TRUE(c.note.empty() ? run.err.empty() : run.err.starts_with(c.note)) << run.err;
    }
}

// The design figures at the defaults, worked by hand (water/DesignFigures.h), and the
// percent-timer table against runs at each of its percents.
TEST(VeldranaSimWater, TheDesignFiguresAndThePercentTableMatchTheirOwnRuns) {
    const Outcome run = RunSim({"--water", "--percent", "60", "--cell-size", "2", "--soil-intake",
                                "50", "--efficiency", "80", "--percent-table", "10,50,100"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = ReadSummary(run.out);
    const std::string rates =
        "Application rate (the sprinklers as laid, whatever the percent timer)/";
    EXPECT_EQ(report[rates + "end tower, 150 m"],
              "mean 92.3 mm/h across the wetted width, peak 136.5 mm/h on the lateral");
    EXPECT_EQ(report[rates + "highest on the lateral"], "157.0 mm/h at 166.1 m");
    // At percent 60 the end tower stands 334 - 201 = 133 ticks of 2.617 s a cycle, 5.8 min,
    // under 136.5 mm/h: 13.2 mm.
    EXPECT_EQ(report[rates + "one stop of the end tower"], "5.8 min under 136.5 mm/h: 13.2 mm");
    EXPECT_EQ(report[rates + "run-off, soil intake 50 mm/h"],
              "expected from 54.6 to 175.0 m, 90.3 % of the area");
    EXPECT_EQ(report[rates + "system capacity"], "37.42 mm/day, 4.33 L/s per ha");
    EXPECT_EQ(report["Application rate of a dense line (the textbook's figures, for "
                     "comparison)/end tower, 150 m"],
              "mean 91.8 mm/h, peak 137.8 mm/h (an elliptical profile, 4/pi x mean: 116.9 mm/h)");

    const std::string table = "Percent-timer table (net depth at 80 % efficiency)/percent ";
    for (const std::string percent : {"10", "50", "100"}) {
        SCOPED_TRACE(percent);
        auto own = ReadSummary(
            RunSim({"--water", "--percent", percent, "--cell-size", "2", "--efficiency", "80"})
                .out);
        const std::string hours = Split(own["Run/time per turn"], ' ')[0];
        const std::string gross = Split(own["Depth (whole run)/mean gross depth Q*T/A"], ' ')[0];
        const std::string net = Split(own["Depth (whole run)/net depth"], ' ')[0];
        EXPECT_EQ(report[table + percent],
                  hours + " h per turn, " + gross + " mm gross, " + net + " mm net");
    }
    EXPECT_EQ(report["Depth (whole run)/net depth"].substr(0, 9), "10.75 mm ")
        << "80 % of the gross 13.44 mm at percent 60";
}

// A list given again adds to the one before, as one list would have it: the gun's sectors and
// the table's rows alike (any other option given twice is refused, see SimErrorsTest).
TEST(VeldranaSimWater, AListGivenAgainAddsToTheOneBefore) {
    const std::vector<std::string> machine = {"--water", "--cell-size", "4", "--end-gun", "25,30"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), machine.begin(), machine.end());
        return RunSim(more);
    };
    const Outcome once = with({"--end-gun-on", "30-60,100-120", "--percent-table", "10,20,30"});
    const Outcome again = with({"--end-gun-on", "30-60", "--percent-table", "10", "--end-gun-on",
                                "100-120", "--percent-table=20,30"});
    ASSERT_EQ(once.exitCode, 0) << once.err;
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, once.out);
    auto report = ReadSummary(again.out);
    EXPECT_EQ(report["End gun's band (beyond the overhang tip)/on"].substr(0, 33),
              "from 30 to 60, 100 to 120 degrees");
    EXPECT_NE(report.count("Percent-timer table (net depth at 85 % efficiency)/percent 10"), 0u);
    EXPECT_NE(report.count("Percent-timer table (net depth at 85 % efficiency)/percent 30"), 0u);
}

// A run to a stop is one pass, no turn: every time the report gives says so, the gun's and the
// table's as the run's own.
TEST(VeldranaSimWater, UnderAStopTheTimesAreOfThePassToTheStop) {
    const Outcome run = RunSim({"--water", "--stop-at", "90", "--cell-size", "4", "--end-gun",
                                "25,30", "--end-gun-on", "30-60", "--percent-table", "100"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = ReadSummary(run.out);
    const std::string hours = Split(report["Run/time to the stop"], ' ')[0];
    EXPECT_EQ(report["Percent-timer table (net depth at 85 % efficiency)/percent 100"].substr(
                  0, hours.size() + 15),
              hours + " h to the stop,");
    // Of 1.31 h to the stop, the tip is in 30-60 for a third, and a step or two more.
    EXPECT_EQ(report["End gun's band (beyond the overhang tip)/time on"],
              "0.45 h of the pass to the stop");
    EXPECT_EQ(run.out.find("per turn"), std::string::npos) << run.out;
}

// The radial profile: a few hundred rows a spreadsheet opens, reading the same cans as the
// report's circles; --decimal-comma writes each CSV with ';' and ','.
TEST(VeldranaSimWater, TheProfileAndTheDecimalComma) {
    const TempFolder folder;
    const fs::path profile = folder.Path() / "profile.csv", grid = folder.Path() / "grid.csv";
    const fs::path commaProfile = folder.Path() / "perfil.csv",
                   commaGrid = folder.Path() / "grade.csv";
    const std::vector<std::string> common = {"--percent", "50", "--cell-size", "2"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), common.begin(), common.end());
        return RunSim(args);
    };
    const Outcome plain =
        with({"--water", "--water-profile", profile.string(), "--water-csv", grid.string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const Outcome comma = with({"--water-profile", commaProfile.string(), "--water-csv",
                                commaGrid.string(), "--decimal-comma"});
    ASSERT_EQ(comma.exitCode, 0) << comma.err;

    const Csv rows(ReadAll(profile));
    EXPECT_EQ(rows.Header(), "radius_m,mean_depth_mm,lowest_depth_mm,highest_depth_mm,cu_percent");
    EXPECT_EQ(rows.Rows(), 183u) << "a row a metre out to the tip's 175 m and a wetted radius";
    auto report = ReadSummary(plain.out);
    const std::string endTower =
        report["Uniformity along travel (cans every 1 m of arc)/end tower, 150 m"];
    EXPECT_EQ(rows.Value(149, "radius_m"), 150);
    char cu[16];
    std::snprintf(cu, sizeof cu, "CU %.1f %%", rows.Value(149, "cu_percent"));
    EXPECT_TRUE(endTower.starts_with(cu)) << endTower << " against " << cu;
    // Beyond the tip the last rows hold a trace, under 1 % of the mean gross depth: no CU.
    const double trace =
        ToDouble(Split(report["Depth (whole run)/mean gross depth Q*T/A"], ' ')[0]) / 100;
    for (std::size_t row = 0; row < rows.Rows(); ++row) {
        SCOPED_TRACE("radius " + rows.Cell(row, "radius_m"));
        EXPECT_LE(rows.Value(row, "lowest_depth_mm"), rows.Value(row, "mean_depth_mm"));
        EXPECT_LE(rows.Value(row, "mean_depth_mm"), rows.Value(row, "highest_depth_mm"));
        const bool isTrace = rows.Value(row, "mean_depth_mm") < trace;
        EXPECT_EQ(rows.Cell(row, "cu_percent").empty(), isTrace);
        if (!isTrace) {
            EXPECT_GE(rows.Value(row, "cu_percent"), 0);
        }
    }
    EXPECT_TRUE(rows.Cell(182, "cu_percent").empty()) << "183 m";

    for (const auto& [dot, decimalComma] : {std::pair{profile, commaProfile}, {grid, commaGrid}}) {
        std::string expected = ReadAll(dot);
        std::ranges::replace(expected, ',', ';');
        std::ranges::replace(expected, '.', ',');
        EXPECT_TRUE(ReadAll(decimalComma) == expected) << decimalComma;
    }
}

// A half circle with an end gun on part of it: the band beyond the tip is reported apart, the
// pumped water is on the grid, and the profile and the map reach the gun's throw.
TEST(VeldranaSimWater, TheEndGunsBandInTheReportTheProfileAndTheMap) {
    const TempFolder folder;
    const fs::path profile = folder.Path() / "profile.csv", map = folder.Path() / "gun.png";
    const Outcome run =
        RunSim({"--water", "--reverse-at", "0,180", "--end-gun", "25,30", "--end-gun-on", "30-60",
                "--cell-size", "2", "--soil-intake", "40", "--percent-table", "50,100",
                "--water-profile", profile.string(), "--water-map", map.string()},
               WithEnvironment({{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, {}}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = ReadSummary(run.out);
    EXPECT_EQ(report["Machine/end gun"],
              "throw 25 m over the half circle facing out, 30 m3/h while on (180 m3/h in all)");
    const std::vector<std::string> balance = Split(report["Depth (whole run)/water balance"], ' ');
    ASSERT_EQ(balance.size(), 8u);
    EXPECT_EQ(balance[0], balance[5]);
    const std::string band = "End gun's band (beyond the overhang tip)/";
    EXPECT_EQ(report[band + "on"], "from 30 to 60 degrees: 30.00 degrees of the sector irrigated");
    EXPECT_EQ(report[band + "band"], "from 175 to 200 m, 0.245 ha");
    EXPECT_EQ(report[band + "irrigated in all"],
              "4.811 ha under the lateral and 0.245 ha under the gun: 5.056 ha");
    // 30 of the sweep's 180 degrees, 2.62 h: about 0.44 h.
    EXPECT_EQ(report[band + "time on"], "0.45 h per sweep");
    // 30 m3/h over half a circle of 25 m: 30.6 mm/h, and 3/2 of it at the peak.
    EXPECT_EQ(report[band + "gun's rate"], "mean 30.6 mm/h over its half circle, peak 45.8 mm/h");
    EXPECT_EQ(report["Application rate (the sprinklers as laid, whatever the percent "
                     "timer)/under the end gun"],
              "run-off expected: its peak 45.8 mm/h exceeds the intake");
    // The gun's volume over the sweep's hours is its mean flow; with the lateral's, over the
    // area irrigated in all.
    const std::string capacity = report
        ["Application rate (the sprinklers as laid, whatever "
         "the percent timer)/with the end gun"];
    const double gunVolume =
        ToDouble(Split(report[band + "gun's gross depth"], ' ')[2].substr(1));  // "(13.367"
    const double hours = ToDouble(Split(report["Run/time per sweep"], ' ')[0]);
    EXPECT_NEAR(ToDouble(Split(capacity, ' ')[0]), (150 + gunVolume / hours) * 24 / 50560 * 1000,
                0.2)
        << capacity;
    EXPECT_TRUE(capacity.ends_with("over 5.056 ha)")) << capacity;
    const std::string gunDepth = Split(report[band + "gun's gross depth"], ' ')[0];
    const std::string row =
        report["Percent-timer table (net depth at 85 % efficiency)/percent 100"];
    EXPECT_TRUE(row.ends_with("; the end gun's band " + gunDepth + " mm gross")) << row;

    // The profile runs out to the gun's throw; beyond the sprinklers' reach only the gun wets.
    const Csv rows(ReadAll(profile));
    EXPECT_EQ(rows.Rows(), 200u);
    EXPECT_GT(rows.Value(189, "highest_depth_mm"), 0) << "190 m";

    // The band's edge is drawn where the gun was on.
    const QImage image(QString::fromStdString(map.string()), "PNG");
    ASSERT_FALSE(image.isNull());
    int orange = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            orange += c.red() > 180 && c.green() > 60 && c.green() < 140 && c.blue() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 50);
}

// A grid larger than a spreadsheet opens is still written, with a note that says so.
TEST(VeldranaSimWater, AGridBeyondASpreadsheetsRowsIsWrittenWithANote) {
    struct Case {
        std::vector<std::string> args;
        bool note;
    };
    const Case cases[] = {
        {{"--wetted-radius", "1.5", "--cell-size", "0.32"}, true},  // 1108 x 1108 cells
        {{"--wetted-radius", "1.5", "--cell-size", "2"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--water-csv", "/dev/null", "--percent", "100"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("more than the 1048576 a spreadsheet opens") != std::string::npos,
                  c.note)
            << run.err;
    }
}

// With --depth-scale the colour scale is the same for runs whose deepest cells differ.
TEST(VeldranaSimWater, AFixedDepthScaleMakesMapsOfDifferentRunsCompare) {
    const TempFolder folder;
    // The colour bar and its labels, right of the map.
    auto scale = [&](const std::string& percent, const std::vector<std::string>& extra) {
        const fs::path map = folder.Path() / ("map" + percent + ".png");
        std::vector<std::string> args = {"--water-map", map.string(),  "--percent",
                                         percent,       "--cell-size", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return QImage(QString::fromStdString(map.string()), "PNG").copy(870, 20, 130, 860);
    };
    EXPECT_NE(scale("50", {}), scale("100", {})) << "each scale reaches its own deepest cell";
    EXPECT_EQ(scale("50", {"--depth-scale", "40"}), scale("100", {"--depth-scale", "40"}));
    EXPECT_NE(scale("100", {"--depth-scale", "40"}), scale("100", {"--depth-scale", "20"}));
}

TEST(VeldranaSimWater, ANamedPipeIsWrittenThroughToItsReaderAndNobodyReadingItFails) {
    const TempFolder folder;
    const fs::path fifo = folder.Path() / "grid.csv", file = folder.Path() / "file.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> settings = {"--percent", "50", "--cell-size", "4",
                                               "--decimal-comma"};
    auto run = [&](const std::string& option, const fs::path& path, const RunSetup& setup) {
        std::vector<std::string> args = {option, path.string()};
        args.insert(args.end(), settings.begin(), settings.end());
        return RunSim(args, setup);
    };
    for (const std::string option : {"--water-csv", "--water-profile"}) {
        SCOPED_TRACE(option);
        ASSERT_EQ(run(option, file, {}).exitCode, 0);
        const Outcome read = run(option, fifo, ReadingFifo(fifo));
        EXPECT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(read.fifo, ReadAll(file)) << "the pipe's reader gets what a file gets";

        // Nobody reads: after a few seconds' wait for a reader, the output has failed.
        const Outcome unread = run(option, fifo, {});
        EXPECT_EQ(unread.exitCode, 1);
        EXPECT_NE(unread.err.find(fifo.string() +
                                  ": nobody opened the named pipe for reading within 5 s"),
                  std::string::npos)
            << unread.err;
        EXPECT_EQ(FileKind(fifo).first, S_IFIFO);
    }
    // The grid at 1 m cells, some megabytes, to a reader that takes ten bytes and goes.
    RunSetup stops = ReadingFifo(fifo);
    stops.fifoReaderStops = true;
    const Outcome stopped = RunSim({"--water-csv", fifo.string()}, stops);
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.err,
              "veldrana-sim: cannot write the grid " + fifo.string() + ": Broken pipe\n");
    EXPECT_EQ(stopped.fifo, "x_m,y_m,de");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"file.csv", "grid.csv"})) << "nothing else made";
}

TEST(VeldranaSimWater, AnUnwritableOutputIsExitCodeOneAndLeavesWhatWasThere) {
    const TempFolder folder;
    fs::create_directory(folder.Path() / "a-folder");
    std::ofstream(folder.Path() / "old.csv") << "kept";
    const std::vector<std::vector<std::string>> cases = {
        {"--water-csv", (folder.Path() / "no-such-folder" / "grid.csv").string()},
        {"--water-map", (folder.Path() / "a-folder").string()},
        {"--water-csv", (folder.Path() / "old.csv" / "grid.csv").string()},
        {"--water-profile", (folder.Path() / "no-such-folder" / "profile.csv").string()},
        // The grid, written as it is formatted, fails at its first piece.
        {"--water-csv", "/dev/full"},
    };
    for (std::vector<std::string> args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        args.insert(args.end(), {"--water", "--cell-size", "4"});
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "") << "no figures after a failed output";
        EXPECT_NE(run.err.find(args[1]), std::string::npos) << run.err;
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "old.csv"}));
        EXPECT_EQ(ReadAll(folder.Path() / "old.csv"), "kept");
    }
}

}  // namespace
