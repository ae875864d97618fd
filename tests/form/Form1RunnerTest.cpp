// The running window against a stand-in front-end with a clock the test moves: what reaches
// the front-end, in which order, and when it is asked to wake.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Chart.h"
#include "Form1Runner.h"

namespace {

using namespace std::chrono_literals;
using form1_layout::Control;
using Time = Form1Frontend::Time;

class RecordingFrontend : public Form1Frontend {
  public:
    Time now{1s};
    std::optional<Time> wake;
    std::string edit4 = "100";
    std::string edit5;
    bool radio1 = false;
    bool radio2 = false;
    std::string separator = ",";
    std::vector<std::string> log;
    // Runs while the box is open, as the box's own event loop would.
    std::function<void()> whileBoxOpen;
    // The wake-up asked for while the box was open.
    std::optional<std::optional<Time>> wakeDuringBox;

    Time Now() const override { return now; }
    void WakeAt(std::optional<Time> when) override { wake = when; }
    std::string Text(Control edit) const override { return edit == Control::Edit4 ? edit4 : edit5; }
    void SetText(Control edit, const std::string& text) override {
        log.push_back(std::string(form1_layout::Entry(edit).Name) + " " + text);
        (edit == Control::Edit4 ? edit4 : edit5) = text;
    }
    bool Checked(Control radio) const override {
        return radio == Control::RadioButton1 ? radio1 : radio2;
    }
    void Check(Control radio) override {
        radio1 = radio == Control::RadioButton1;
        radio2 = radio == Control::RadioButton2;
    }
    void HoldChart() override { log.emplace_back("hold"); }
    void PaintChart() override { log.emplace_back("paint"); }
    void ShowMessage(const std::string& title, const std::string& text) override {
        log.push_back("box " + title + ": " + text);
        if (whileBoxOpen) {
            whileBoxOpen();
        }
        wakeDuringBox = wake;
    }
    std::string LocaleDecimalSeparator() const override { return separator; }
    std::string ProgramFilePath() const override { return "/opt/veldrana/bin/Veldrana.exe"; }
    // Each description with the time it came, in milliseconds since the clock's start.
    std::vector<std::pair<long long, std::string>> descriptions;
    void SetChartDescription(const std::string& text) override {
        descriptions.emplace_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), text);
    }
};

class Form1RunnerTest : public testing::Test {
  protected:
    void SetUp() override {
        EXPECT_TRUE(runner_.Timer1Enabled());  // as a timer comes out of the form resource
        runner_.FormCreate();
        frontend_.log.clear();
    }

    // Wakes the runner at the time it asked for, if it asked.
    bool WakeWhenAsked() {
        if (!frontend_.wake) {
            return false;
        }
        frontend_.now = std::max(frontend_.now, *frontend_.wake);
        runner_.Wake();
        return true;
    }

    RecordingFrontend frontend_;
    Chart chart_;
    Form1Runner runner_{frontend_, chart_};
};

TEST_F(Form1RunnerTest, CreationStopsTheTimerAndShowsTheFirstPictureAtOnce) {
    Form1Runner fresh(frontend_, chart_);
    fresh.FormCreate();
    EXPECT_FALSE(fresh.Timer1Enabled());
    EXPECT_EQ(fresh.Timer1Interval(), form1_layout::kTimerInterval);
    EXPECT_FALSE(fresh.Timer1Remaining());
    EXPECT_TRUE(frontend_.radio2);
    ASSERT_EQ(frontend_.wake, std::optional<Time>(Time::zero()));
    frontend_.log.clear();
    fresh.Wake();
    EXPECT_EQ(frontend_.log, std::vector<std::string>{"paint"});
    EXPECT_EQ(frontend_.wake, std::nullopt);  // stopped, nothing more to show
}

TEST_F(Form1RunnerTest, AWakeUpRunsTheTicksDueThenShowsTheLatestTextAndChartOnce) {
    WakeWhenAsked();
    frontend_.log.clear();
    runner_.Button1Click();
    ASSERT_TRUE(frontend_.wake);
    // Woken four ticks late: all four run, each with the chart held, then one frame.
    frontend_.now += 20ms;
    runner_.Wake();
    EXPECT_EQ(frontend_.log,
              (std::vector<std::string>{"hold", "hold", "hold", "hold", "Edit5 1,2", "paint"}));
    EXPECT_EQ(runner_.TicksRun(), 4);
    EXPECT_DOUBLE_EQ(runner_.Model().RelativeTime, 1.2);
    // Next at the next tick, which comes before the next frame: the frame's time then.
    ASSERT_TRUE(frontend_.wake);
    EXPECT_GT(*frontend_.wake, frontend_.now);
}

TEST_F(Form1RunnerTest, TheTimersSwitchKeepsTheRhythmWhileOnAndStartsAfreshFromOff) {
    runner_.SetTimer1Interval(60000);
    runner_.Button1Click();
    EXPECT_EQ(runner_.Timer1Remaining(), 60000);
    frontend_.now += 1s;
    runner_.Button1Click();  // already on: the interval runs on
    EXPECT_EQ(runner_.Timer1Remaining(), 59000);
    runner_.Button2Click();
    EXPECT_FALSE(runner_.Timer1Enabled());
    EXPECT_FALSE(runner_.Timer1Remaining());
    runner_.Button1Click();  // from off: a fresh interval
    EXPECT_EQ(runner_.Timer1Remaining(), 60000);
}

TEST_F(Form1RunnerTest, OnlyTheTwoButtonsAreClickable) {
    for (const form1_layout::ControlEntry& entry : form1_layout::kControls) {
        runner_.Click(entry.Id);
        EXPECT_EQ(runner_.Timer1Enabled(), entry.Id == Control::Button1) << entry.Name;
        runner_.Button2Click();
    }
}

TEST_F(Form1RunnerTest, TheBoxOpensOverTheLatestPictureAndNothingWakesTheWindowMeanwhile) {
    runner_.Button1Click();
    frontend_.now += 10ms;
    runner_.Wake();
    frontend_.edit4 = "abc";
    frontend_.log.clear();
    // A wake-up from the box's own event loop does nothing.
    frontend_.whileBoxOpen = [this] {
        frontend_.now += 1s;
        runner_.Wake();
    };
    frontend_.now += 5ms;
    runner_.Wake();
    // The state so far is painted before the box opens, the tick's own text at the next frame.
    EXPECT_EQ(frontend_.log,
              (std::vector<std::string>{"hold", "paint", "box Veldrana: Digite um valor válido!"}));
    ASSERT_TRUE(frontend_.wakeDuringBox);
    EXPECT_EQ(*frontend_.wakeDuringBox, std::nullopt);
    EXPECT_FALSE(runner_.Timer1Enabled());
    frontend_.log.clear();
    ASSERT_TRUE(WakeWhenAsked());
    EXPECT_EQ(frontend_.log, (std::vector<std::string>{"Edit5 0,9", "paint"}));
    EXPECT_EQ(frontend_.wake, std::nullopt);
    EXPECT_EQ(runner_.TicksRun(), 3);
}

// Behind the box the page's controls stay usable, and any of them could reach the runner
// while the tick that opened the box waits: each is refused then, and taken once it closed.
TEST_F(Form1RunnerTest, NoActionIsTakenWhileTheBoxWaitsAndEveryOneIsAfterwards) {
    const auto noCaption = [](Control, std::string_view) {};
    const struct {
        const char* Name;
        std::function<bool(Form1Runner&)> Act;  // whether the action showed
    } kActions[] = {
        {"Ligar",
         [](Form1Runner& r) {
             r.Click(Control::Button1);
             return r.Timer1Enabled();
         }},
        {"Button1Click",
         [](Form1Runner& r) {
             r.Button1Click();
             return r.Timer1Enabled();
         }},
        {"restart",
         [](Form1Runner& r) {
             r.Reset();
             return r.Model().RelativeTime == 0;
         }},
        {"language",
         [&](Form1Runner& r) { return r.SetLanguage(form1_texts::Language::English, noCaption); }},
    };
    for (const auto& action : kActions) {
        RecordingFrontend frontend;
        Chart chart;
        Form1Runner runner(frontend, chart);
        runner.FormCreate();
        runner.Button1Click();
        frontend.now += 5ms;
        runner.Wake();  // one tick: the relative time is no longer 0
        frontend.edit4 = "abc";
        std::optional<bool> during;
        frontend.whileBoxOpen = [&] { during = runner.TakesActions() || action.Act(runner); };
        frontend.now += 5ms;
        runner.Wake();
        ASSERT_TRUE(during) << action.Name;
        EXPECT_FALSE(*during) << action.Name << " was taken while the box waited";
        EXPECT_TRUE(runner.TakesActions()) << action.Name;
        frontend.edit4 = "100";
        EXPECT_TRUE(action.Act(runner)) << action.Name << " is refused after the box closed";
    }
}

TEST_F(Form1RunnerTest, TheLocalesSeparatorOrAPointWhenItGivesNone) {
    for (const auto& [locale, shown] : std::vector<std::pair<std::string, std::string>>{
             {",", "0,3"}, {".", "0.3"}, {"", "0.3"}, {"٫", "0٫3"}}) {
        Form1Runner runner(frontend_, chart_);
        runner.FormCreate();
        frontend_.separator = locale;
        frontend_.edit4 = "5" + (locale.empty() ? std::string(".") : locale) + "5";
        runner.Timer1Timer();
        runner.PaintNow();
        EXPECT_EQ(frontend_.edit5, shown) << locale;
        EXPECT_EQ(runner.Model().PercentTimer, 5.5) << locale;
    }
}

TEST_F(Form1RunnerTest, AWindowNobodySeesRunsNoTickAndStartsAfreshWhenSeen) {
    runner_.Button1Click();
    runner_.SetVisible(false);
    EXPECT_TRUE(runner_.Timer1Enabled());
    EXPECT_FALSE(runner_.Timer1Remaining());
    frontend_.now += 10s;
    while (WakeWhenAsked() && frontend_.wake) {
    }
    EXPECT_EQ(runner_.TicksRun(), 0);
    runner_.SetVisible(true);
    EXPECT_EQ(runner_.Timer1Remaining(), form1_layout::kTimerInterval);
    frontend_.now += 5ms;
    runner_.Wake();
    EXPECT_EQ(runner_.TicksRun(), 1);
}

TEST_F(Form1RunnerTest, AnotherLanguageChangesTheTextsAndLeavesTheRunAlone) {
    runner_.Button1Click();
    frontend_.now += 10ms;
    runner_.Wake();
    frontend_.edit4 = "50";
    const std::string edit5 = frontend_.edit5;
    const double angle = runner_.Model().EndTowerAngle;
    frontend_.log.clear();
    frontend_.descriptions.clear();

    std::vector<std::pair<Control, std::string>> captions;
    runner_.SetLanguage(form1_texts::Language::English, [&](Control id, std::string_view text) {
        captions.emplace_back(id, std::string(text));
    });
    // Every caption but the edit boxes', which hold the operator's and the run's texts.
    EXPECT_EQ(captions.size(), form1_texts::kCaptions.size() - 1);
    EXPECT_TRUE(std::find(captions.begin(), captions.end(),
                          std::pair<Control, std::string>(Control::Button1, "Start")) !=
                captions.end());
    for (const auto& [id, text] : captions) {
        EXPECT_NE(form1_layout::Entry(id).Kind, form1_layout::ControlKind::Edit);
    }
    EXPECT_EQ(frontend_.edit4, "50");
    EXPECT_EQ(frontend_.edit5, edit5);
    EXPECT_EQ(chart_.TitleText(), "pivot");
    EXPECT_TRUE(runner_.Timer1Enabled());
    EXPECT_EQ(runner_.Model().EndTowerAngle, angle);
    EXPECT_TRUE(frontend_.log.empty());  // the new title is shown at the next frame
    // The chart's description is said again at once, in English.
    ASSERT_EQ(frontend_.descriptions.size(), 1u);
    EXPECT_EQ(frontend_.descriptions[0].second.rfind("Machine running.", 0), 0u);

    // The run goes on, and the box now speaks English.
    frontend_.edit4 = "abc";
    frontend_.now += 5ms;
    runner_.Wake();
    EXPECT_NE(
        std::find(frontend_.log.begin(), frontend_.log.end(), "box Veldrana: Enter a valid value!"),
        frontend_.log.end());
}

// "Reiniciar" while running: the timer off and nothing more wakes the window once the frame
// that shows the starting texts is painted; the chart described at once.
TEST_F(Form1RunnerTest, ResetStopsShowsTheStartingTextsAtTheNextFrameAndDescribesAtOnce) {
    frontend_.edit4 = "50";
    runner_.Button1Click();
    frontend_.now += 100ms;
    runner_.Wake();
    ASSERT_GT(runner_.TicksRun(), 0);
    frontend_.log.clear();
    frontend_.descriptions.clear();
    runner_.Reset();
    EXPECT_FALSE(runner_.Timer1Enabled());
    EXPECT_EQ(runner_.Model().RelativeTime, 0);
    EXPECT_EQ(frontend_.edit4, "100");
    ASSERT_EQ(frontend_.descriptions.size(), 1u);
    EXPECT_EQ(frontend_.descriptions[0].second,
              "Máquina desligada. Sentido anti-horário. Torre final a 0 graus. "
              "Nenhuma torre em movimento.");
    const long long ran = runner_.TicksRun();
    while (WakeWhenAsked()) {
        frontend_.now += 1s;
    }
    EXPECT_EQ(runner_.TicksRun(), ran);
    EXPECT_EQ(frontend_.log, (std::vector<std::string>{"Edit4 100", "Edit5 ", "paint"}));
}

// The description comes at once when the machine starts, stops or changes direction, and while
// it runs once every five seconds at most, never with every tick.
TEST_F(Form1RunnerTest, TheChartIsDescribedOnStartStopAndTurnAndEveryFiveSecondsAtMost) {
    const auto runFor = [this](std::chrono::milliseconds span) {
        const Time until = frontend_.now + span;
        while (frontend_.wake && *frontend_.wake <= until) {
            WakeWhenAsked();
        }
        frontend_.now = until;
    };
    const long long start =
        std::chrono::duration_cast<std::chrono::milliseconds>(frontend_.now).count();
    const auto times = [&] {
        std::vector<long long> at;
        for (const auto& [when, text] : frontend_.descriptions) {
            at.push_back(when - start);
        }
        return at;
    };
    ASSERT_EQ(frontend_.descriptions.size(), 1u);  // at creation
    frontend_.descriptions.clear();

    runner_.Button1Click();
    runFor(12s);
    // Moving the radio buttons is read at the next wake-up, as the tick reads them.
    frontend_.radio1 = true;
    frontend_.radio2 = false;
    runFor(1s);
    runner_.Button2Click();
    runFor(10s);
    frontend_.radio1 = false;
    frontend_.radio2 = true;
    runner_.DirectionChosen();
    // Start, stop and the choice while stopped at once; the rest at the first wake-up (once a
    // display frame) after it fell due.
    const std::vector<long long> at = times();
    ASSERT_EQ(at.size(), 6u);
    const long long frame =
        std::chrono::ceil<std::chrono::milliseconds>(runner_.FrameInterval()).count();
    const auto soonAfter = [frame](long long when, long long due) {
        return when >= due && when <= due + frame;
    };
    EXPECT_EQ(at[0], 0);
    EXPECT_TRUE(soonAfter(at[1], 5000)) << at[1];
    EXPECT_TRUE(soonAfter(at[2], at[1] + 5000)) << at[2];
    EXPECT_TRUE(soonAfter(at[3], 12000)) << at[3];  // the turn
    EXPECT_EQ(at[4], 13000);
    EXPECT_EQ(at[5], 23000);
    // Said at once on "Ligar", before the first tick: the end tower about to move.
    EXPECT_EQ(frontend_.descriptions[0].second,
              "Máquina ligada. Sentido anti-horário. Torre final a 0 graus. "
              "Em movimento: torre final.");
    // 2400 ticks in 12 s, the first one with no direction yet: 2399 steps of 0.05.
    EXPECT_EQ(frontend_.descriptions[3].second,
              "Máquina ligada. Sentido horário. Torre final a 120 graus. "
              "Em movimento: torre do meio, torre final.");
    EXPECT_EQ(frontend_.descriptions[4].second.rfind("Máquina desligada. Sentido horário.", 0), 0u);
    EXPECT_EQ(frontend_.descriptions[5].second.rfind("Máquina desligada. Sentido anti-horário.", 0),
              0u);
}

}  // namespace
