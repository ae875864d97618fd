// veldrana-sim's wrong command lines, its help and version, and outputs it cannot write.
#include <algorithm>
#include <string>
#include <vector>

#include "SimRunner.h"

namespace {

using namespace sim_test;

TEST(VeldranaSimErrors, AWrongCommandLineIsOneLineOnStandardErrorAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the offending argument, as the message must name it
    };
    const std::vector<Case> cases = {
        {{"--summary"}, "--ticks"},
        {{"--ticks"}, "--ticks"},
        {{"--ticks", "0"}, "--ticks '0'"},
        {{"--ticks", "-5"}, "--ticks '-5'"},
        {{"--ticks", "ten"}, "'ten'"},
        {{"--ticks", "1e3"}, "'1e3'"},
        {{"--ticks", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--ticks", ""}, "--ticks ''"},
        {{"--ticks", "10", "--bogus"}, "'--bogus'"},
        {{"--ticks", "10", "-t"}, "'-t'"},
        {{"--ticks", "10", "stray"}, "'stray'"},
        {{"--ticks", "10", "--summary=yes"}, "--summary"},
        {{"--ticks", "10", "--percent"}, "--percent"},
        {{"--ticks", "10", "--percent", ""}, "--percent ''"},
        {{"--ticks", "10", "--percent", "1,5"}, "'1,5'"},
        {{"--ticks", "10", "--percent", "abc"}, "'abc'"},
        {{"--ticks", "10", "--percent", "\t5"}, "--percent"},
        {{"--ticks", "10", "--percent", "1E400"}, "'1E400'"},
        {{"--ticks", "10", "--percent", "inf"}, "'inf'"},
        {{"--ticks", "10", "--direction", "left"}, "'left'"},
        {{"--ticks", "10", "--every", "0"}, "--every '0'"},
        {{"--ticks", "10", "--from", "x"}, "--from 'x'"},
        {{"--ticks", "10", "--plot", ""}, "--plot"},
        {{"--ticks", "10", "--change", "11:direction=cw"}, "'11:direction=cw'"},
        {{"--ticks", "10", "--change", "0:percent=5"}, "'0:percent=5'"},
        {{"--ticks", "10", "--change", "5:speed=3"}, "'5:speed=3'"},
        {{"--ticks", "10", "--change", "5percent=3"}, "'5percent=3'"},
        {{"--ticks", "10", "--change", "five:percent=3"}, "'five:percent=3'"},
        {{"--ticks", "10", "--change", "5:percent=abc"}, "'5:percent=abc'"},
        {{"--ticks", "10", "--change", "5:percent="}, "'5:percent='"},
        {{"--ticks", "10", "--change", "5:direction=up"}, "'5:direction=up'"},
        {{"--change", "20:percent=5", "--ticks", "10"}, "'20:percent=5'"},
        // Control characters are shown escaped, so the message stays one line.
        {{"--ticks", "5\n"}, "--ticks '5\\n'"},
        {{"--ticks", "10", "--percent", "\t5\r"}, "--percent '\\t5\\r'"},
        {{"--ticks", "10", "--bo\x1b[2Jgus"}, "'--bo\\x1b[2Jgus'"},
        {{"--ticks", "10", "--change", "5:percent=1\x7f"}, "'5:percent=1\\x7f'"},
        {{"--ticks", "10", "--direction", "c\xc2\x85w"}, "'c\\u0085w'"},
        {{"--ticks", "10", "stray\nline"}, "'stray\\nline'"},
        // Bytes that are not UTF-8 are shown as bytes; characters that would reorder the line
        // (bidirectional overrides, embeddings, isolates, marks) or break it are escaped.
        {{"--every", "\xff", "--ticks", "3"}, "--every '\\xff'"},
        {{"--ticks", "10", "--direction", "\u202e5"}, "--direction '\\u202e5'"},
        {{"--ticks", "10", "--direction", "c\u2066w\u2069"}, "'c\\u2066w\\u2069'"},
        {{"--ticks", "10", "--direction", "\u200f\u061c\u2028"}, "'\\u200f\\u061c\\u2028'"},
        {{"--ticks", "10", "--direction", "\xc0\xaf\xed\xa0\x80"},
         "'\\xc0\\xaf\\xed\\xa0\\x80'"},  // an overlong '/' and a surrogate
        {{"--ticks", "10", "--direction", "x\xe2\x80"}, "'x\\xe2\\x80'"},  // cut short
        {{"--ticks", "10", "--direction", "\xf4\x90\x80\x80"}, "'\\xf4\\x90\\x80\\x80'"},
        {{"--ticks", "10", "--direction", "\u00e1gua \u6c34"}, "'\u00e1gua \u6c34'"},  // as it is
        // The most ticks a run takes: 10^9, with its reason.
        {{"--ticks", "1000000001"},
         "--ticks '1000000001': expected a whole number from 1 to 1000000000 (58 days"},
        {{"--ticks", "9223372036854775807", "--summary"}, "--ticks '9223372036854775807'"},
        // The water on the field.
        {{"--water", "--span-length", "0"}, "--span-length '0'"},
        {{"--water", "--span-length", "-50"}, "--span-length '-50'"},
        {{"--water", "--end-speed", "0"}, "--end-speed '0'"},
        {{"--water", "--cycle-seconds", "-60"}, "--cycle-seconds '-60'"},
        {{"--water", "--flow", "-150"}, "--flow '-150'"},
        {{"--water", "--wetted-radius", "0"}, "--wetted-radius '0'"},
        {{"--water", "--cell-size", "0"}, "--cell-size '0'"},
        {{"--water", "--sprinkler-spacing", "abc"}, "--sprinkler-spacing 'abc'"},
        {{"--water", "--flow"}, "--flow"},
        {{"--water", "--end-speed", "2", "--cycle-seconds", "60"},
         "--end-speed and --cycle-seconds"},
        {{"--water", "--pattern", "round"}, "--pattern 'round'"},
        {{"--water", "--turns", "0"}, "--turns '0'"},
        {{"--water", "--turns", "9223372036854775807"}, "--turns '9223372036854775807'"},
        {{"--water", "--percent", "-1"}, "--percent '-1'"},
        {{"--water", "--cell-size", "0.01"}, "--cell-size '0.01'"},
        {{"--water", "--sprinkler-spacing", "400"}, "--sprinkler-spacing '400'"},
        {{"--water=yes"}, "--water"},
        {{"--water-map", ""}, "--water-map"},
        {{"--water", "--ticks", "10"}, "--ticks"},
        {{"--water-csv", "grid.csv", "--summary"}, "--summary"},
        {{"--ticks", "10", "--flow", "100"}, "--flow"},
        // Each setting within what a real machine can be: beyond it a figure overflows, the
        // grid outgrows memory or the run goes on for hours.
        {{"--water", "--flow", "1e100"}, "--flow '1e100'"},
        {{"--water", "--cycle-seconds", "1e308"}, "--cycle-seconds '1e308'"},
        {{"--water", "--wetted-radius", "1e-300"}, "--wetted-radius '1e-300'"},
        {{"--water-map", "m.png", "--cell-size", "1e70", "--span-length", "3"},
         "--cell-size '1e70'"},
        {{"--water", "--sprinkler-spacing", "1e-6"}, "--sprinkler-spacing '1e-6'"},
        {{"--water", "--span-length", "1e70", "--cell-size", "1e68"}, "--span-length '1e70'"},
        {{"--water", "--end-speed", "1e-308"}, "--end-speed '1e-308'"},
        {{"--water", "--wetted-radius", "200"}, "--wetted-radius '200'"},
        {{"--water", "--sprinkler-spacing", "0.01"}, "--sprinkler-spacing '0.01'"},
        {{"--water", "--turns", "1000000"}, "--turns '1000000'"},
        {{"--water", "--cell-size", "0.2", "--wetted-radius", "8"}, "--cell-size '0.2'"},
        {{"--water", "--cell-size", "0.1556", "--wetted-radius", "3.1121"}, "--cell-size '0.1556'"},
        {{"--water", "--wetted-radius", "1.4"},
         "--sprinkler-spacing '3' and --wetted-radius '1.4'"},
        // The option whose value is wrong is the one named.
        {{"--water", "--wetted-radius", "1e6"}, "--wetted-radius '1e6'"},
        {{"--water", "--span-length", "0.1"}, "--span-length '0.1'"},
        {{"--water", "--flow", "1e9\n"}, "--flow '1e9\\n'"},
        {{"--water", "--pattern", "round\x1b[2J"}, "--pattern 'round\\x1b[2J'"},
        {{"--water", "--turns", "3\r"}, "--turns '3\\r'"},
        // The design figures' settings.
        {{"--water", "--efficiency", "40"}, "--efficiency '40'"},
        {{"--water", "--efficiency", "101"}, "--efficiency '101'"},
        {{"--water", "--soil-intake", "0"}, "--soil-intake '0'"},
        {{"--water", "--soil-intake", "fast"}, "--soil-intake 'fast'"},
        {{"--water", "--depth-scale", "1e9"}, "--depth-scale '1e9'"},
        {{"--water", "--percent-table", "10,x,30"}, "--percent-table '10,x,30'"},
        {{"--water", "--percent-table", "10,,30"}, "--percent-table '10,,30'"},
        {{"--water", "--percent-table", "10,-5"}, "--percent-table '10,-5'"},
        {{"--water", "--percent-table", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"},
         "--percent-table '1,2,3"},
        // The panel's angles: true degrees from 0 to 360, two different places to reverse at.
        {{"--ticks", "10", "--reverse-at", "90"}, "--reverse-at '90': expected two angles"},
        {{"--ticks", "10", "--reverse-at", "0,400"},
         "--reverse-at '0,400': '400': expected a number from 0 to 360"},
        {{"--water", "--reverse-at", "-1,90"}, "--reverse-at '-1,90': '-1'"},
        {{"--water", "--reverse-at", "a,90"}, "--reverse-at 'a,90': 'a' is not a number"},
        {{"--water", "--reverse-at", "90,"}, "--reverse-at '90,': '' is not a number"},
        {{"--water", "--reverse-at", "90,90"}, "--reverse-at '90,90': the two angles are one"},
        {{"--water", "--reverse-at", "0,360"}, "--reverse-at '0,360': the two angles are one"},
        {{"--ticks", "10", "--reverse-at", "0,0.5"},
         "--reverse-at '0,0.5': a sector of 0.5 degrees, narrower than 1"},
        {{"--water", "--reverse-at", "359.5,360"}, "--reverse-at '359.5,360': a sector of 0.5"},
        {{"--water", "--stop-at", "0.5"}, "--stop-at '0.5': the machine would stop within"},
        {{"--water", "--stop-at", "359.5", "--direction", "cw"}, "--stop-at '359.5'"},
        {{"--ticks", "10", "--stop-at", "361"}, "--stop-at '361': '361': expected a number"},
        {{"--water", "--stop-at", "nan"}, "--stop-at 'nan'"},
        {{"--water", "--stop-at", "90", "--reverse-at", "0,180"}, "--stop-at and --reverse-at"},
        {{"--water", "--stop-at", "90", "--turns", "2"}, "--stop-at and --turns '2'"},
        // The end gun: a throw and a flow within what guns do, sectors that mean something.
        {{"--water", "--end-gun", "25"}, "--end-gun '25': expected the throw and the flow"},
        {{"--water", "--end-gun", "70,30"}, "--end-gun '70,30': '70': expected a number from 5"},
        {{"--water", "--end-gun", "25,0"}, "--end-gun '25,0': '0': expected a number from 1"},
        {{"--water", "--end-gun", "25,x"}, "--end-gun '25,x': 'x' is not a number"},
        {{"--water", "--end-gun-on", "30-60"}, "--end-gun-on needs --end-gun"},
        {{"--water", "--end-gun", "25,30", "--end-gun-on", "30"},
         "--end-gun-on '30': '30': expected a sector, A-B"},
        {{"--water", "--end-gun", "25,30", "--end-gun-on", "30-60,"},
         "--end-gun-on '30-60,': '': expected a sector"},
        {{"--water", "--end-gun", "25,30", "--end-gun-on", "30-400"},
         "--end-gun-on '30-400': '400': expected a number from 0 to 360"},
        {{"--water", "--end-gun", "25,30", "--end-gun-on", "0-360"},
         "--end-gun-on '0-360': the two angles are one place"},
        {{"--water", "--end-gun", "25,30", "--end-gun-on", "10-20,30-30.5"},
         "--end-gun-on '10-20,30-30.5': '30-30.5': a sector of 0.5 degrees"},
        {{"--water", "--end-gun", "25,30", "--end-gun-on", "10-50,40-90"},
         "--end-gun-on: the sectors 10-50 and 40-90 overlap"},
        {{"--water", "--reverse-at", "0,90", "--end-gun", "25,30", "--end-gun-on", "100-120"},
         "--end-gun-on: the sector 100-120 lies outside the one irrigated, 0-90"},
        {{"--ticks", "10", "--end-gun", "25,30"}, "--end-gun"},
        // A sector narrower than the water laid across it at the tip (a wetted diameter of
        // 16 m, 5.24 degrees at 175 m; the gun's half circle, twice its throw) means nothing.
        {{"--water", "--reverse-at", "0,1"},
         "--reverse-at '0,1': a sector of 1 degree (0-1), narrower than the 5.24 degrees the "
         "sprinklers wet across (a wetted diameter of 16 m"},
        {{"--water", "--reverse-at", "357,2"}, "--reverse-at '357,2': a sector of 5 degrees"},
        {{"--water", "--stop-at", "5"}, "--stop-at '5': a sector of 5 degrees (0-5)"},
        {{"--water", "--stop-at", "356", "--direction", "cw"}, "--stop-at '356': a sector"},
        {{"--water", "--reverse-at", "0,10", "--wetted-radius", "16"},
         "--reverse-at '0,10': a sector of 10 degrees (0-10), narrower than the 10.48 degrees"},
        {{"--water", "--end-gun", "5,500", "--end-gun-on", "0-1"},
         "--end-gun-on: the sector 0-1 has 1 degree in the one irrigated, narrower than the 3.27 "
         "degrees the gun's half circle spans (10 m"},
        {{"--water", "--reverse-at", "0,180", "--end-gun", "25,30", "--end-gun-on", "170-200"},
         "--end-gun-on: the sector 170-200 has 10 degrees in the one irrigated, narrower than "
         "the 16.37 degrees"},
        {{"--water", "--reverse-at", "0,30", "--end-gun", "60,30"},
         "--end-gun '60,30': on all the way, the gun has the 30 degrees of the sector irrigated "
         "(0-30), narrower than the 39.29 degrees its half circle spans (120 m"},
        // An option given twice is a slip, whichever value was meant: refused, naming both.
        {{"--water", "--reverse-at", "0,180", "--reverse-at", "0,90"},
         "--reverse-at given twice, '0,180' and '0,90'"},
        {{"--ticks", "10", "--ticks=20"}, "--ticks given twice, '10' and '20'"},
        {{"--ticks", "10", "--percent", "50", "--percent", "50"}, "--percent given twice"},
        {{"--water", "--stop-at", "45", "--stop-at", "90"}, "--stop-at given twice"},
        {{"--water", "--end-gun", "25,30", "--end-gun", "30,40"}, "--end-gun given twice"},
        {{"--water-csv", "a.csv", "--water-csv", "b.csv"}, "--water-csv given twice"},
        {{"--water", "--flow", "100", "--turns", "2", "--flow", "120"}, "--flow given twice"},
        // Every CSV takes the decimal comma, but alone it asks for nothing.
        {{"--decimal-comma"}, "--ticks N is required"},
        {{"--water-profile", ""}, "--water-profile"},
        // A picture is PNG whatever its name says.
        {{"--water-map", "x.jpg"}, "--water-map 'x.jpg'"},
        {{"--ticks", "3", "--plot", "run.gif"}, "--plot 'run.gif'"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunSim(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.starts_with("veldrana-sim: ")) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST(VeldranaSimErrors, HelpDocumentsEveryOptionWithAnExampleAndVersionIsTheProjects) {
    const Outcome help = RunSim({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--ticks",
                               "--percent",
                               "--direction",
                               "--every",
                               "--from",
                               "--change TICK:percent",
                               "--change TICK:direction",
                               "--summary",
                               "--plot",
                               "--help",
                               "--version",
                               "--water",
                               "--water-map",
                               "--water-csv",
                               "--turns",
                               "--span-length",
                               "--end-speed",
                               "--cycle-seconds",
                               "--flow",
                               "--sprinkler-spacing",
                               "--wetted-radius",
                               "--pattern",
                               "--cell-size",
                               "--water-profile",
                               "--efficiency",
                               "--soil-intake",
                               "--percent-table",
                               "--decimal-comma",
                               "--depth-scale"}) {
        EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
    }
    for (const char* example :
         {"veldrana-sim --ticks", "--percent 60", "--direction cw", "--every 100000", "--from ",
          "1000:percent=", "1000:direction=", "--summary\n", "--plot run.png"}) {
        EXPECT_NE(help.out.find(example), std::string::npos) << example;
    }
    EXPECT_NE(help.out.find(kHeader), std::string::npos);
    // Read in a terminal; only the CSV header, to be copied whole, is wider.
    for (const std::string& line : Split(help.out, '\n')) {
        if (line.find(kHeader) == std::string::npos) {
            EXPECT_LE(line.size(), 92u) << line;
        }
    }

    const Outcome version = RunSim({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "veldrana-sim " VELDRANA_VERSION "\n");
}

TEST(VeldranaSimErrors, NoArgumentsIsTheUsageAndTheShortHelpNamesAreHelp) {
    const Outcome help = RunSim({"--help"});
    const std::string usage = help.out.substr(0, help.out.find("\n\n") + 1);
    ASSERT_TRUE(usage.starts_with("Usage: veldrana-sim --ticks N")) << usage;

    const Outcome bare = RunSim({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, usage + "veldrana-sim --help lists the options.\n");

    for (const char* alias : {"-h", "/?"}) {
        const Outcome run = RunSim({alias});
        EXPECT_EQ(run.exitCode, 0) << alias;
        EXPECT_EQ(run.out, help.out) << alias;
    }
}

TEST(VeldranaSimErrors, OutputThatCannotBeWrittenIsExitCodeOne) {
    // The last two, the most ticks a run takes, would run for most of an hour: they must stop
    // at the first write that fails.
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--version"},
        {"--ticks", "3"},
        {"--ticks", "3", "--summary"},
        {"--ticks", "1000000000"},
        {"--ticks", "1000000000", "--decimal-comma"}};
    for (const auto& args : commands) {
        for (const StandardOutput out : {StandardOutput::kFull, StandardOutput::kClosed}) {
            SCOPED_TRACE(testing::PrintToString(args) +
                         (out == StandardOutput::kFull ? " > /dev/full" : " >&-"));
            const Outcome run = RunSim(args, WithOutput(out));
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "veldrana-sim: cannot write to standard output\n");
        }
    }
}

TEST(VeldranaSimErrors, AReaderThatStopsEndsTheRunQuietlyWithTheStatusOfSigpipe) {
    // 141, 128 + SIGPIPE, as a shell reports it for `veldrana-sim ... | head`, but as an exit
    // status of the program's own, the same on every build.
    const std::vector<std::vector<std::string>> commands = {
        {"--ticks", "1000000000"},
        {"--ticks", "1000000000", "--every", "7", "--decimal-comma"},
        {"--ticks", "1000000000", "--from", "2"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args, WithOutput(StandardOutput::kReaderStops));
        EXPECT_EQ(run.exitCode, 141);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out.starts_with("tick")) << run.out;
    }
}

TEST(VeldranaSimErrors, ValuesExactlyAtTheirBoundsAreTaken) {
    // Each command line is taken: the run then fails only at its output, which cannot be
    // made (exit status 1, not 2), before anything is run.
    const std::string nowhere = "/nonexistent-folder/out.csv";
    const std::vector<std::vector<std::string>> cases = {
        // 20 cells per wetted radius in decimal, a few units in the last place more in binary.
        {"--water-csv", nowhere, "--cell-size", "0.1556", "--wetted-radius", "3.112"},
        {"--water-csv", nowhere, "--cell-size", "0.15", "--wetted-radius", "3"},
        {"--water-csv", nowhere, "--cell-size", "0.3", "--wetted-radius", "6", "--span-length",
         "20"},
        {"--water-csv", nowhere, "--span-length", "80", "--turns", "10", "--flow", "2000"},
        {"--water-csv", nowhere, "--span-length", "20", "--end-speed", "10", "--flow", "1"},
        {"--water-csv", nowhere, "--cycle-seconds", "3600", "--wetted-radius", "40",
         "--sprinkler-spacing", "30", "--cell-size", "10"},
        {"--water-csv", nowhere, "--sprinkler-spacing", "16", "--wetted-radius", "8"},
        // A sector of 1 degree, the least the panel takes, for a package that wets less across
        // at the tip (a wetted diameter of 3 m is 0.98 degrees at 175 m).
        {"--water-csv", nowhere, "--reverse-at", "360,1", "--wetted-radius", "1.5",
         "--sprinkler-spacing", "1.5", "--cell-size", "0.5"},
        {"--water-csv", nowhere, "--stop-at", "1", "--wetted-radius", "1.5", "--sprinkler-spacing",
         "1.5", "--cell-size", "0.5"},
        {"--water-csv", nowhere, "--stop-at", "360", "--cell-size", "4"},
        {"--water-csv", nowhere, "--stop-at", "0", "--cell-size", "4"},
        {"--water-csv", nowhere, "--end-gun", "5,1", "--end-gun-on", "0-90,270-360"},
        // Each sector as wide as the gun's half circle at the tip, 120 m or 39.3 degrees, at least.
        {"--water-csv", nowhere, "--end-gun", "60,500", "--end-gun-on", "320-0,0-40"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("cannot write the grid " + nowhere), std::string::npos) << run.err;
    }
    // And a run of the most ticks is taken: it stops at its first write, which fails.
    const Outcome most = RunSim({"--ticks", "1000000000"}, WithOutput(StandardOutput::kFull));
    EXPECT_EQ(most.exitCode, 1);
    EXPECT_EQ(most.err, "veldrana-sim: cannot write to standard output\n");
}

}  // namespace
