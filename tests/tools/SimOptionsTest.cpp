// veldrana-sim's options: the defaults --help states are the ones used.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SimRunner.h"

namespace {

using namespace sim_test;

// The defaults --help states, "(default VALUE)" in an option's entry, by option.
std::map<std::string, std::string> DocumentedDefaults() {
    const Outcome help = RunSim({"--help"});
    std::map<std::string, std::string> defaults;
    std::string option;
    for (const std::string& line : Split(help.out, '\n')) {
        if (line.starts_with("  --")) {
            option = line.substr(2, line.find(' ', 2) - 2);
        } else if (!line.starts_with("      ")) {
            option.clear();
        }
        const auto at = line.find("(default ");
        if (!option.empty() && at != std::string::npos) {
            const auto value = at + 9;
            defaults[option] = line.substr(value, line.find(')', value) - value);
        }
    }
    return defaults;
}

// Each run, once as it is and once with the defaults --help states for its options spelled
// out, writes the same.
TEST(VeldranaSimOptions, TheDocumentedDefaultsAreTheOnesUsed) {
    const std::map<std::string, std::string> defaults = DocumentedDefaults();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> defaulted;  // options left out of `args`
    };
    const Case cases[] = {
        {{"--ticks", "700", "--summary"}, {"--percent", "--direction", "--every", "--from"}},
        {{"--ticks", "30"}, {"--every", "--from"}},
        {{"--water", "--percent", "60"},
         {"--span-length", "--end-speed", "--flow", "--sprinkler-spacing", "--wetted-radius",
          "--pattern", "--cell-size", "--turns", "--direction", "--efficiency"}},
    };
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        std::vector<std::string> spelled = c.args;
        for (const std::string& option : c.defaulted) {
            ASSERT_TRUE(defaults.contains(option)) << option << " documents no default";
            spelled.insert(spelled.end(), {option, defaults.at(option)});
            covered.push_back(option);
        }
        SCOPED_TRACE(testing::PrintToString(spelled));
        const Outcome plain = RunSim(c.args);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        const Outcome withDefaults = RunSim(spelled);
        EXPECT_EQ(withDefaults.exitCode, 0) << withDefaults.err;
        EXPECT_TRUE(plain.out == withDefaults.out) << plain.out << withDefaults.out;
    }
    for (const auto& [option, value] : defaults) {
        EXPECT_NE(std::ranges::find(covered, option), covered.end())
            << option << " (default " << value << ") is in no case";
    }

    auto report = ReadSummary(RunSim({"--water", "--percent", "60"}).out);
    EXPECT_EQ(report["Run/turns of the end tower"], "1 (11856 ticks)");
    EXPECT_TRUE(report["Machine/percent-timer cycle"].starts_with("334 ticks = 14.57 min"));
}

}  // namespace
