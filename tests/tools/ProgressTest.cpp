// The progress line of veldrana-sim, on a clock the test sets.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Progress.h"

namespace {

using veldrana_sim::Progress;
using namespace std::chrono_literals;

std::string Written(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

// A call of Show at a time after the start, and what the line has become after it.
struct Step {
    std::chrono::milliseconds at;
    double done;
    std::string line;  // everything written so far
};

void Replay(bool terminal, const std::vector<Step>& steps, const std::string& atEnd) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    const auto start = std::chrono::steady_clock::time_point{} + 1h;
    auto now = start;
    {
        Progress progress(out, terminal, [&] { return now; });
        for (const Step& step : steps) {
            now = start + step.at;
            progress.Show(step.done);
            EXPECT_EQ(Written(out), step.line) << step.at.count() << " ms, " << step.done;
            std::fseek(out, 0, SEEK_END);
        }
    }
    EXPECT_EQ(Written(out), atEnd);
    std::fclose(out);
}

TEST(Progress, AppearsAfterASecondAndChangesByTimeNotByTheStepsOfTheRun) {
    const std::string first = "\rveldrana-sim:  12 %";
    const std::string second = first + "\rveldrana-sim:  40 %";
    const std::string third = second + "\rveldrana-sim:  99 %";
    Replay(true,
           {
               {0ms, 0.01, ""},
               {999ms, 0.11, ""},       // a short run says nothing
               {1000ms, 0.12, first},   // then at once, however few steps it took
               {1100ms, 0.30, first},   // not again within a quarter of a second
               {1249ms, 0.39, first},   // however much was done meanwhile
               {1250ms, 0.40, second},  // then the share done at that moment
               {1260ms, 0.41, second},
               {9000ms, 0.40 + 0.004, second},  // the same percent is not written again
               {9100ms, 0.999, second},         // and waits its quarter of a second
               {9250ms, 0.999, third},
           },
           third + "\r                       \r");  // the line is cleared at the end
}

TEST(Progress, SaysNothingWhereNobodyWatches) {
    Replay(false, {{0ms, 0.5, ""}, {2000ms, 0.6, ""}, {60000ms, 1.0, ""}}, "");
}

}  // namespace
