// The main window's handlers against stand-in controls that write down every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Chart.h"
#include "Form1Logic.h"
#include "SpanPoints.h"

namespace {

class RecordingControls : public Form1Controls {
  public:
    std::string edit4 = "100";
    std::string edit5;
    bool radio1 = false;
    bool radio2 = false;
    bool timer = true;  // a timer comes out of the form resource switched on
    std::string separator = ",";
    // Reads are written down too, from the interface's const members.
    mutable std::vector<std::string> log;

    std::string Edit4Text() const override {
        log.push_back("read Edit4");
        return edit4;
    }
    void SetEdit4Text(const std::string& text) override {
        log.push_back("Edit4 " + text);
        edit4 = text;
    }
    void SetEdit5Text(const std::string& text) override {
        log.push_back("Edit5 " + text);
        edit5 = text;
    }
    bool RadioButton1Checked() const override {
        log.push_back("read RadioButton1");
        return radio1;
    }
    bool RadioButton2Checked() const override {
        log.push_back("read RadioButton2");
        return radio2;
    }
    void CheckRadioButton2() override {
        log.push_back("check RadioButton2");
        radio1 = false;
        radio2 = true;
    }
    void SetTimer1Enabled(bool enabled) override {
        log.push_back(enabled ? "timer on" : "timer off");
        timer = enabled;
    }
    void ShowMessage(const std::string& text) override {
        log.push_back("message " + text + (timer ? " (timer on)" : ""));
    }
    std::string DecimalSeparator() const override { return separator; }
};

class Form1LogicTest : public ::testing::Test {
  protected:
    void SetUp() override { logic_.FormCreate(); }

    std::vector<double> SpanPoints() const { return SpanPointsOf(chart_); }

    RecordingControls controls_;
    Chart chart_;
    Form1Logic logic_{controls_, chart_};
};

TEST_F(Form1LogicTest, CreationSetsUpTheSceneStopsTheTimerAndSelectsAntiHorario) {
    EXPECT_EQ(controls_.log, (std::vector<std::string>{"timer off", "check RadioButton2"}));
    EXPECT_EQ(chart_.SeriesCount(), 5);
    EXPECT_EQ(SpanPoints(),
              (std::vector<double>{0, 0, 1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 3.5, 0}));
    EXPECT_EQ(chart_.Series(4).Count(), 361);
    EXPECT_EQ(logic_.Model().Direction, 0);
    EXPECT_FALSE(controls_.timer);
}

TEST_F(Form1LogicTest, ATickReadsWritesMovesThenReadsTheDirection) {
    controls_.log.clear();
    logic_.Timer1Timer();
    EXPECT_EQ(controls_.log, (std::vector<std::string>{"read Edit4", "Edit5 0,3",
                                                       "read RadioButton1", "read RadioButton2"}));
    EXPECT_EQ(logic_.Model().PercentTimer, 100);
    EXPECT_EQ(logic_.Model().Direction, 1);
    // The first tick moves nothing: the direction was still 0.
    EXPECT_EQ(SpanPoints(),
              (std::vector<double>{0, 0, 1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 3.5, 0}));
    logic_.Timer1Timer();
    EXPECT_EQ(controls_.edit5, "0,6");
    EXPECT_EQ(logic_.Model().EndTowerAngle, 0.05);
    EXPECT_EQ(chart_.Series(3).XValue(0), logic_.Model().EndX);
    EXPECT_EQ(chart_.Series(3).YValue(1), logic_.Model().TipY);

    // A new selection acts one tick late: this tick still moves counter-clockwise, the next
    // one clockwise.
    controls_.radio1 = true;
    controls_.radio2 = false;
    logic_.Timer1Timer();
    EXPECT_EQ(logic_.Model().EndTowerAngle, 0.1);
    EXPECT_EQ(logic_.Model().Direction, -1);
    // RadioButton2 is read last.
    controls_.radio2 = true;
    logic_.Timer1Timer();
    EXPECT_EQ(logic_.Model().EndTowerAngle, 0.05);
    EXPECT_EQ(logic_.Model().Direction, 1);

    // Text typed into Edit5 is never read; the next tick replaces it.
    controls_.edit5 = "qualquer coisa";
    controls_.separator = '.';
    logic_.Timer1Timer();
    EXPECT_EQ(controls_.edit5, "1.5");
    EXPECT_EQ(logic_.Model().EndTowerAngle, 0.1);
}

// The time shown keeps the whole error of the repeated sums, and starts again at "0" on the
// reset tick; the same texts with either separator.
TEST(Form1LogicTimeText, RunsThroughTheCycleWithTheSumsError) {
    struct Row {
        int tick;
        std::string text;  // with a comma
    };
    const std::vector<Row> rows = {
        {1, "0,3"},
        {10, "3"},
        {100, "30"},
        {101, "30,3000000000001"},
        {143, "42,8999999999999"},
        {333, "99,8999999999994"},
        {334, "0"},
        {335, "0,3"},
    };
    for (const std::string separator : {",", "."}) {
        RecordingControls controls;
        controls.separator = separator;
        Chart chart;
        Form1Logic logic(controls, chart);
        logic.FormCreate();
        int tick = 0;
        for (const Row& row : rows) {
            while (tick < row.tick) {
                logic.Timer1Timer();
                ++tick;
            }
            std::string expected = row.text;
            std::replace(expected.begin(), expected.end(), ',', separator[0]);
            EXPECT_EQ(controls.edit5, expected) << "tick " << row.tick;
        }
    }
}

// The timer goes off before the box opens; the tick then completes with the previous
// percent and reads the direction at its end. "Ligar" runs it again.
TEST_F(Form1LogicTest, AnInvalidTextStopsShowsTheMessageAndTheTickGoesOn) {
    logic_.Timer1Timer();
    logic_.Timer1Timer();
    controls_.edit4 = "1.5";  // a point where the separator is a comma
    controls_.radio1 = true;
    controls_.radio2 = false;
    // The first invalid tick, then one more tick with one more box for a further "Ligar"; it
    // moves clockwise, as read at the end of the first.
    struct InvalidTick {
        std::string edit5;
        double endTowerAngle;
    };
    for (const InvalidTick& expected : {InvalidTick{"Edit5 0,9", 0.1}, {"Edit5 1,2", 0.05}}) {
        SCOPED_TRACE(expected.edit5);
        logic_.Button1Click();
        controls_.log.clear();
        logic_.Timer1Timer();
        EXPECT_EQ(controls_.log, (std::vector<std::string>{
                                     "read Edit4", "timer off", "message Digite um valor válido!",
                                     expected.edit5, "read RadioButton1", "read RadioButton2"}));
        EXPECT_EQ(logic_.Model().PercentTimer, 100);
        EXPECT_EQ(logic_.Model().EndTowerAngle, expected.endTowerAngle);
        EXPECT_EQ(logic_.Model().Direction, -1);
        EXPECT_FALSE(controls_.timer);
    }

    controls_.edit4 = "50";
    logic_.Button1Click();
    EXPECT_TRUE(controls_.timer);
    logic_.Timer1Timer();
    EXPECT_EQ(logic_.Model().PercentTimer, 50);
}

// The chosen language reaches what the logic itself shows: the chart's title and the box.
TEST(Form1LogicLanguage, TheTitleAndTheMessageSpeakTheChosenLanguage) {
    using form1_texts::Language;
    struct Row {
        Language language;
        std::string title, message;
    };
    const Row rows[] = {
        {Language::Portuguese, "pivô", "message Digite um valor válido!"},
        {Language::English, "pivot", "message Enter a valid value!"},
        {Language::Spanish, "pivote", "message ¡Ingrese un valor válido!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        RecordingControls controls;
        Chart chart;
        Form1Logic logic(controls, chart, row.language);
        logic.FormCreate();
        EXPECT_EQ(chart.TitleText(), row.title);
        controls.edit4 = "1.5";  // a point where the separator is a comma
        logic.Button1Click();
        logic.Timer1Timer();
        EXPECT_EQ(std::count(controls.log.begin(), controls.log.end(), row.message), 1);
    }
}

// "Desligar" then "Ligar" switch the timer only: the model, the chart and the boxes stay.
TEST_F(Form1LogicTest, StopAndResumeTouchOnlyTheTimer) {
    logic_.Button1Click();
    for (int i = 0; i < 40; ++i) {
        logic_.Timer1Timer();
    }
    const PivotModel before = logic_.Model();
    const std::vector<double> points = SpanPoints();
    controls_.log.clear();
    logic_.Button2Click();
    logic_.Button1Click();
    EXPECT_EQ(controls_.log, (std::vector<std::string>{"timer off", "timer on"}));
    EXPECT_EQ(logic_.Model().RelativeTime, before.RelativeTime);
    EXPECT_EQ(logic_.Model().EndTowerAngle, before.EndTowerAngle);
    EXPECT_EQ(SpanPoints(), points);
    logic_.Timer1Timer();
    EXPECT_EQ(controls_.edit5, "12,3");
}

// After a run the other way round at another percent, with the chart zoomed, a reset puts the
// window back as it first showed: the same ticks then give what a new window's give, bit for
// bit, the fields FormCreate's model reset leaves alone included.
TEST_F(Form1LogicTest, ResetPutsEverythingBackAsTheWindowFirstShowed) {
    chart_.SetSize(650, 650);
    controls_.edit4 = "37,5";
    controls_.radio1 = true;
    controls_.radio2 = false;
    logic_.Button1Click();
    for (int i = 0; i < 4000; ++i) {
        logic_.Timer1Timer();
    }
    ASSERT_NE(logic_.Model().MiddleTowerAngle, 0);
    ASSERT_TRUE(chart_.Key(ChartKey::ZoomIn));
    ASSERT_TRUE(chart_.ViewChanged());
    controls_.log.clear();

    logic_.Reset();
    EXPECT_EQ(controls_.log,
              (std::vector<std::string>{"timer off", "Edit4 100", "Edit5 ", "check RadioButton2"}));
    EXPECT_FALSE(chart_.ViewChanged());
    EXPECT_EQ(chart_.Series(4).Count(), 361);

    RecordingControls freshControls;
    Chart freshChart;
    Form1Logic fresh(freshControls, freshChart);
    fresh.FormCreate();
    EXPECT_EQ(SpanPoints(), SpanPointsOf(freshChart));
    for (int i = 0; i < 3000; ++i) {
        logic_.Timer1Timer();
        fresh.Timer1Timer();
    }
    const PivotModel& a = logic_.Model();
    const PivotModel& b = fresh.Model();
    EXPECT_EQ(controls_.edit5, freshControls.edit5);
    EXPECT_EQ(SpanPoints(), SpanPointsOf(freshChart));
    EXPECT_EQ(std::vector({a.RelativeTime, a.PercentTimer, a.EndTowerAngle, a.MiddleTowerAngle,
                           a.FirstTowerAngle, a.TipX, a.TipY, a.Span1Heading}),
              std::vector({b.RelativeTime, b.PercentTimer, b.EndTowerAngle, b.MiddleTowerAngle,
                           b.FirstTowerAngle, b.TipX, b.TipY, b.Span1Heading}));
    EXPECT_EQ(std::vector({a.MiddleTowerLatch, a.FirstTowerLatch, a.Direction}),
              std::vector({b.MiddleTowerLatch, b.FirstTowerLatch, b.Direction}));
}

}  // namespace
