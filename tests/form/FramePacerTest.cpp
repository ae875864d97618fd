// The pacing of a running window against a fake clock: ticks in order at their own rate,
// paints at most once a frame showing the latest tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FramePacer.h"

namespace {

using Time = FramePacer::Time;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr Time kTick = milliseconds(5);

// A window's state as the pacer drives it: ticks counted, each paint recording when it came
// and which tick it showed.
struct Screen {
    int ticks = 0;
    int stopAtTick = -1;  // a tick that switches the machine off, as an invalid text does
    FramePacer* pacer = nullptr;
    Time now{};
    struct Paint {
        Time at;
        int shown;
    };
    std::vector<Paint> paints;

    void Tick() {
        ++ticks;
        if (ticks == stopAtTick) {
            pacer->SetTicking(false, now);
        }
    }
    void Wake(Time at) {
        now = at;
        pacer->Wake(
            at, [this] { Tick(); },
            [this] {
                paints.push_back({now, ticks});
            });
    }
    int Shown() const { return paints.empty() ? 0 : paints.back().shown; }
};

// How a front-end wakes the pacer.
enum class Waking { AtNextWake, EveryMillisecond, PeriodicFifteen, SometimesLate };

struct RunCase {
    const char* name;
    Time frame;
    Waking waking;
};

class FramePacerRun : public testing::TestWithParam<RunCase> {};

// One second of running, then the machine switched off: every tick ran, once, at 200 a second;
// no two paints closer than a frame; each paint showed the latest tick; the last paint, after
// the machine stopped, shows the last tick.
TEST_P(FramePacerRun, TicksAtTheirRateAndPaintsTheLatestOncePerFrame) {
    const RunCase& run = GetParam();
    FramePacer pacer(kTick, run.frame);
    Screen screen;
    screen.pacer = &pacer;
    const Time start = milliseconds(1000);
    pacer.SetTicking(true, start);
    const Time stop = start + milliseconds(1000);
    Time t = start;
    int wakes = 0;
    const auto nextWake = [&] {
        switch (run.waking) {
            case Waking::AtNextWake:
                return *pacer.NextWake();
            case Waking::EveryMillisecond:
                return t + milliseconds(1);
            case Waking::PeriodicFifteen:
                return t + milliseconds(15);
            case Waking::SometimesLate:
                // Every third wake-up 8 ms late, as on a loaded machine.
                return *pacer.NextWake() + (wakes % 3 == 2 ? milliseconds(8) : Time::zero());
        }
        return t;
    };
    while (t < stop) {
        t = std::min(nextWake(), stop);
        screen.Wake(t);
        ++wakes;
    }
    pacer.SetTicking(false, stop);
    // The last tick's state may wait for its frame: the window is woken for it.
    while (pacer.NextWake()) {
        t = std::max(t + microseconds(500), *pacer.NextWake());
        screen.Wake(t);
    }
    EXPECT_EQ(screen.ticks, 200);
    ASSERT_FALSE(screen.paints.empty());
    EXPECT_EQ(screen.Shown(), screen.ticks);
    // Frames keep to one grid from the first paint: paint i comes i frames after it or later.
    int shownBefore = 0;
    for (std::size_t i = 0; i < screen.paints.size(); ++i) {
        EXPECT_GE(screen.paints[i].at - screen.paints[0].at, static_cast<long>(i) * run.frame)
            << "paint " << i;
        EXPECT_GT(screen.paints[i].shown, shownBefore) << "paint " << i;
        shownBefore = screen.paints[i].shown;
    }
    // A paint per frame (or per tick, when frames are the faster), give or take the ends:
    // the screen is not left behind.
    const long frames = std::min<long>(milliseconds(1000) / run.frame, 200);
    EXPECT_LE(static_cast<long>(screen.paints.size()), frames + 2);
    if (run.waking == Waking::AtNextWake || run.waking == Waking::EveryMillisecond) {
        EXPECT_GE(static_cast<long>(screen.paints.size()), frames - 1);
    }
    if (run.waking == Waking::AtNextWake) {
        EXPECT_LE(wakes, frames + 2);  // one wake-up a frame, not one a tick
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerRun,
    testing::Values(RunCase{"At60Hz", microseconds(16667), Waking::AtNextWake},
                    RunCase{"At144Hz", microseconds(6944), Waking::AtNextWake},
                    RunCase{"At30Hz", microseconds(33333), Waking::AtNextWake},
                    RunCase{"FasterThanTheTicks", milliseconds(2), Waking::AtNextWake},
                    RunCase{"WokenEveryMillisecond", microseconds(16667), Waking::EveryMillisecond},
                    RunCase{"WokenEveryFifteen", microseconds(16667), Waking::PeriodicFifteen},
                    RunCase{"WokenLateAtTimes", microseconds(16667), Waking::SometimesLate}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

class FramePacerTest : public testing::Test {
  protected:
    FramePacerTest() { screen.pacer = &pacer; }
    FramePacer pacer{kTick, microseconds(16667)};
    Screen screen;
};

TEST_F(FramePacerTest, ATickThatStopsTheMachineDropsTheTicksDueAfterIt) {
    pacer.SetTicking(true, milliseconds(0));
    screen.stopAtTick = 2;
    screen.Wake(milliseconds(16));  // three ticks due
    EXPECT_EQ(screen.ticks, 2);
    EXPECT_FALSE(pacer.Ticking());
    EXPECT_EQ(screen.Shown(), 2);
    screen.Wake(milliseconds(100));
    EXPECT_EQ(screen.ticks, 2);
    EXPECT_FALSE(pacer.NextWake().has_value());
}

TEST_F(FramePacerTest, TicksDueWhileOffAreDroppedAndOnStartsAFreshInterval) {
    pacer.SetTicking(true, milliseconds(0));
    pacer.SetTicking(false, milliseconds(3));
    screen.Wake(milliseconds(50));
    EXPECT_EQ(screen.ticks, 0);
    EXPECT_TRUE(screen.paints.empty());
    pacer.SetTicking(true, milliseconds(51));
    EXPECT_EQ(pacer.NextTick(), milliseconds(56));
    EXPECT_EQ(pacer.NextWake(), milliseconds(56));
    screen.Wake(milliseconds(55));
    EXPECT_EQ(screen.ticks, 0);
    screen.Wake(milliseconds(56));
    EXPECT_EQ(screen.ticks, 1);
    EXPECT_EQ(screen.Shown(), 1);
    // On while on: the rhythm goes on.
    pacer.SetTicking(true, milliseconds(58));
    EXPECT_EQ(pacer.NextTick(), milliseconds(61));
}

TEST_F(FramePacerTest, AStalledWakeUpRunsAFramesWorthCatchesUpOneMoreAndDropsTheRest) {
    pacer.SetTicking(true, milliseconds(0));
    EXPECT_EQ(pacer.MaxTicksPerWake(), 4);
    screen.Wake(milliseconds(502));  // 100 ticks due: 92 dropped, 4 run, 4 left over
    EXPECT_EQ(screen.ticks, 4);
    EXPECT_EQ(pacer.NextTick(), milliseconds(485));  // on the 5 ms grid
    // The left-over ticks run in the next frames, four a frame, until the ticks are on time.
    const Time frameAfter = *pacer.NextWake();
    EXPECT_GT(frameAfter, milliseconds(502));
    int wakes = 0;
    Time t = frameAfter;
    for (; t < milliseconds(700); t = *pacer.NextWake()) {
        screen.Wake(t);
        ++wakes;
        EXPECT_LE(screen.ticks, 4 + 4 * wakes);
    }
    // On time again: every tick due before the next one ran, but the dropped ones.
    const Time next = *pacer.NextTick();
    EXPECT_GT(next, t - pacer.FrameInterval());
    EXPECT_EQ(screen.ticks, next / kTick - 1 - 92);
}

// A modal box opened by a tick runs an event loop of its own, which may wake the pacer again
// and which should show the state so far; while it is open no wake-up is asked for.
TEST_F(FramePacerTest, InsideATickOrAPaintWakeUpsDoNothingAndOnlyATickMayPaint) {
    pacer.SetTicking(true, milliseconds(0));
    int ticks = 0;
    std::vector<int> paints;  // the ticks each paint showed
    const auto paint = [&] { paints.push_back(ticks); };
    const auto nested = [&] {
        EXPECT_FALSE(pacer.NextWake().has_value());
        pacer.Wake(
            milliseconds(40), [&] { ++ticks; }, paint);
    };
    pacer.Wake(
        milliseconds(10),
        [&] {
            ++ticks;
            nested();
            if (ticks == 1) {
                pacer.PaintNow(milliseconds(10), paint);  // the state so far, before a box
            }
        },
        [&] {
            paint();
            nested();
            pacer.PaintNow(milliseconds(40), paint);
        });
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(paints, std::vector<int>{1});
    EXPECT_TRUE(pacer.NextWake().has_value());
    // The rest a frame after that paint.
    pacer.Wake(
        microseconds(26667), [&] { ++ticks; }, paint);
    EXPECT_EQ(paints, (std::vector<int>{1, 5}));
}

TEST_F(FramePacerTest, PaintNowShowsWhatWaitsAndCountsAsTheFrame) {
    pacer.PaintNow(milliseconds(1), [&] { FAIL() << "nothing changed"; });
    pacer.SetTicking(true, milliseconds(0));
    screen.Wake(milliseconds(5));
    screen.Wake(milliseconds(10));  // within the frame: not painted
    ASSERT_EQ(screen.paints.size(), 1u);
    EXPECT_EQ(screen.ticks, 2);
    // Before a modal box, say.
    pacer.PaintNow(milliseconds(10), [&] { screen.paints.push_back({milliseconds(10), 2}); });
    EXPECT_FALSE(pacer.HasChanges());
    // The next paint a whole frame later.
    screen.Wake(milliseconds(25));
    EXPECT_EQ(screen.paints.size(), 2u);
    screen.Wake(microseconds(26667));
    EXPECT_EQ(screen.paints.size(), 3u);
    EXPECT_EQ(screen.Shown(), 5);
}

TEST_F(FramePacerTest, AChangeOutsideATickIsPaintedAtTheNextFrame) {
    EXPECT_FALSE(pacer.NextWake().has_value());
    pacer.Changed();
    EXPECT_EQ(pacer.NextWake(), Time::zero());  // no frame yet: at once
    screen.Wake(milliseconds(7));
    ASSERT_EQ(screen.paints.size(), 1u);
    pacer.Changed();
    EXPECT_EQ(pacer.NextWake(), microseconds(23667));
    screen.Wake(milliseconds(20));
    EXPECT_EQ(screen.paints.size(), 1u);
    screen.Wake(milliseconds(24));
    EXPECT_EQ(screen.paints.size(), 2u);
    EXPECT_FALSE(pacer.NextWake().has_value());
}

TEST_F(FramePacerTest, ANewTickIntervalStartsAFreshOne) {
    pacer.SetTickInterval(milliseconds(60000), milliseconds(3));
    EXPECT_FALSE(pacer.NextTick().has_value());
    pacer.SetTicking(true, milliseconds(10));
    EXPECT_EQ(pacer.NextTick(), milliseconds(60010));
    pacer.SetTickInterval(kTick, milliseconds(20));
    EXPECT_EQ(pacer.NextTick(), milliseconds(25));
}

TEST(FramePacerFrame, FollowsTheDisplaysRateOrSixtyWhenItTellsNone) {
    const struct {
        double rate;
        Time frame;
    } cases[] = {
        {60, Time(16666666)}, {144, Time(6944444)},  {59.94, Time(16683350)}, {0, Time(16666666)},
        {-1, Time(16666666)}, {1e9, Time(16666666)}, {0.5, Time(16666666)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(FramePacer::FrameOf(c.rate).count(), c.frame.count(), 1) << c.rate;
    }
}

}  // namespace
