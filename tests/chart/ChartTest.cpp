#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Chart.h"
#include "QtTestSupport.h"

namespace {

struct XY {
    double x;
    double y;
};

// One step on a series: add a point (expecting the index it lands at), or rewrite the x or
// the y of the point at an index.
struct SeriesStep {
    enum Kind { Add, SetX, SetY } kind;
    double x;
    double y;
    int index;
};

struct SeriesCase {
    std::string name;
    std::vector<SeriesStep> steps;
    std::vector<XY> after;
};

TEST(LineSeriesTest, KeepsPointsInArrivalOrderOfTheirX) {
    using S = SeriesStep;
    const std::vector<SeriesCase> cases = {
        {"ascending",
         {{S::Add, 0, 0, 0}, {S::Add, 1, 1, 1}, {S::Add, 2, 2, 2}},
         {{0, 0}, {1, 1}, {2, 2}}},
        {"descending",
         {{S::Add, 3, 0, 0}, {S::Add, 2, 1, 0}, {S::Add, 1, 2, 0}},
         {{1, 2}, {2, 1}, {3, 0}}},
        {"equal x keep the order they came in",
         {{S::Add, 1, 0, 0},
          {S::Add, 1, 1, 1},
          {S::Add, 0, 2, 0},
          {S::Add, 1, 3, 3},
          {S::Add, 1, 4, 4}},
         {{0, 2}, {1, 0}, {1, 1}, {1, 3}, {1, 4}}},
        {"between neighbours",
         {{S::Add, 0, 0, 0}, {S::Add, 2, 1, 1}, {S::Add, 1, 2, 1}, {S::Add, 1, 3, 2}},
         {{0, 0}, {1, 2}, {1, 3}, {2, 1}}},
        {"a rewritten x stays where it is",
         {{S::Add, 0, 0, 0},
          {S::Add, 1, 1, 1},
          {S::Add, 2, 2, 2},
          {S::SetX, 5, 0, 0},
          {S::SetY, 0, -7, 2}},
         {{5, 0}, {1, 1}, {2, -7}}},
        // After x values fell out of order a new point still goes after the last point with
        // an x not above its own.
        {"adding after a rewrite",
         {{S::Add, 0, 0, 0},
          {S::Add, 1, 1, 1},
          {S::Add, 2, 2, 2},
          {S::SetX, 5, 0, 0},
          {S::Add, 1.5, 3, 2},
          {S::Add, 3, 4, 4},
          {S::Add, -1, 5, 0},
          {S::Add, 5, 6, 6}},
         {{-1, 5}, {5, 0}, {1, 1}, {1.5, 3}, {2, 2}, {3, 4}, {5, 6}}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        LineSeries& series = chart.AddSeries();
        for (const SeriesStep& step : c.steps) {
            switch (step.kind) {
                case SeriesStep::Add:
                    EXPECT_EQ(series.AddXY(step.x, step.y), step.index) << "x " << step.x;
                    break;
                case SeriesStep::SetX:
                    series.SetXValue(step.index, step.x);
                    break;
                case SeriesStep::SetY:
                    series.SetYValue(step.index, step.y);
                    break;
            }
        }
        ASSERT_EQ(series.Count(), static_cast<int>(c.after.size()));
        for (int i = 0; i < series.Count(); ++i) {
            EXPECT_EQ(series.XValue(i), c.after[static_cast<std::size_t>(i)].x) << "index " << i;
            EXPECT_EQ(series.YValue(i), c.after[static_cast<std::size_t>(i)].y) << "index " << i;
        }
    }
}

TEST(LineSeriesTest, ClearsAndRefusesIndexesOutOfRange) {
    Chart chart;
    LineSeries& series = chart.AddSeries();
    series.AddXY(0, 0);
    series.AddXY(1, 1);
    EXPECT_THROW(series.SetXValue(2, 0), std::out_of_range);
    EXPECT_THROW(series.SetYValue(-1, 0), std::out_of_range);
    EXPECT_THROW(static_cast<void>(series.XValue(2)), std::out_of_range);
    series.Clear();
    EXPECT_EQ(series.Count(), 0);
    EXPECT_EQ(series.AddXY(4, 4), 0);
    EXPECT_THROW(static_cast<void>(chart.Series(1)), std::out_of_range);
}

TEST(ChartAxisTest, RefusesALimitThatCrossesTheOther) {
    enum Limit { Min, Max, Both };
    struct Case {
        std::string name;
        Limit limit;
        double value;
        double max;  // for Both
        bool refused;
        double minAfter;
        double maxAfter;
    };
    // Every case starts from the limits 0 .. 24.
    const std::vector<Case> cases = {
        {"minimum below", Min, -3.6, 0, false, -3.6, 24},
        {"minimum equal to the maximum", Min, 24, 0, false, 24, 24},
        {"minimum above the maximum", Min, 24.5, 0, true, 0, 24},
        {"maximum above", Max, 3.6, 0, false, 0, 3.6},
        {"maximum equal to the minimum", Max, 0, 0, false, 0, 0},
        {"maximum below the minimum", Max, -3.6, 0, true, 0, 24},
        {"both, beyond the maximum", Both, 30, 40, false, 30, 40},
        {"both, below the minimum", Both, -40, -30, false, -40, -30},
        {"both, crossed", Both, 2, 1, true, 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        ChartAxis& axis = chart.BottomAxis();
        axis.SetMinMax(0, 24);
        const auto apply = [&] {
            switch (c.limit) {
                case Min:
                    axis.SetMinimum(c.value);
                    break;
                case Max:
                    axis.SetMaximum(c.value);
                    break;
                case Both:
                    axis.SetMinMax(c.value, c.max);
                    break;
            }
        };
        if (c.refused) {
            EXPECT_THROW(apply(), ChartAxisError);
        } else {
            EXPECT_NO_THROW(apply());
        }
        EXPECT_EQ(axis.Minimum(), c.minAfter);
        EXPECT_EQ(axis.Maximum(), c.maxAfter);
    }
}

TEST(ChartTest, NewSeriesTakeTheFirstFreePaletteColour) {
    const QList<QColor> palette = Chart::DefaultColorPalette();
    ASSERT_GE(palette.size(), 6);
    EXPECT_EQ(palette.mid(0, 5),
              (QList<QColor>{QColor(0x4466A3), QColor(0xF39C35), QColor(0xF14C14), QColor(0x4E97A8),
                             QColor(0x2B406B)}));
    {
        SCOPED_TRACE("white background");
        Chart chart;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(chart.AddSeries().Color(), palette[i]) << "series " << i;
        }
    }
    {
        SCOPED_TRACE("background in the palette's first colour");
        Chart chart;
        chart.SetBackgroundColor(palette[0]);
        EXPECT_EQ(chart.AddSeries().Color(), palette[1]);
        EXPECT_EQ(chart.AddSeries().Color(), palette[2]);
    }
    {
        SCOPED_TRACE("a colour given back");
        Chart chart;
        chart.AddSeries().SetColor(palette[1]);
        EXPECT_EQ(chart.AddSeries().Color(), palette[0]);
        EXPECT_EQ(chart.AddSeries().Color(), palette[2]);
    }
}

TEST(ChartTest, LaysOutMarginsTitleBandsAndPlot) {
    const int titleHeight = [] {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(16);
        return QFontMetrics(font).height();
    }();
    const int subtitleHeight = QFontMetrics(QFont(QStringLiteral("Arial"), 8)).height();
    struct Case {
        std::string name;
        QSize size;
        bool frame;
        bool title;
        bool subtitle;
        QRect plot;
    };
    const std::vector<Case> cases = {
        {"bare", {650, 650}, true, false, false, QRect(QPoint(21, 28), QPoint(628, 621))},
        {"title and empty subtitle",
         {650, 650},
         true,
         true,
         true,
         QRect(QPoint(21, 28 + titleHeight + 5 + subtitleHeight + 5), QPoint(628, 621))},
        {"no border, no panel edge",
         {650, 650},
         false,
         false,
         false,
         QRect(QPoint(19, 26), QPoint(630, 623))},
        {"odd size",
         {333, 201},
         true,
         true,
         false,
         QRect(QPoint(11, 10 + titleHeight + 5), QPoint(321, 190))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        chart.resize(c.size);
        chart.SetBorderVisible(c.frame);
        chart.SetPanelEdgeVisible(c.frame);
        chart.SetTitleFontHeight(16);
        if (c.title) {
            chart.SetTitleText(QStringLiteral("t"));
        }
        if (c.subtitle) {
            chart.SetSubtitleLines({QString()});
        }
        chart.LeftAxis().SetMinMax(-3.6, 3.6);
        chart.BottomAxis().SetMinMax(-3.6, 3.6);
        EXPECT_EQ(chart.PlotRect(), c.plot);
        // Each direction spans its own side of the plot.
        EXPECT_EQ(chart.PixelOf(-3.6, -3.6), c.plot.bottomLeft());
        EXPECT_EQ(chart.PixelOf(3.6, 3.6), c.plot.topRight());
    }
}

// Lines, markers and the marker rule on a small picture: each point's marker is painted
// right after the line that leaves it, and the last point of a series has none.
TEST(ChartTest, PaintsLinesThenMarkersButNoneOnTheLastPoint) {
    Chart chart;
    chart.resize(200, 200);
    chart.LeftAxis().SetMinMax(0, 10);
    chart.BottomAxis().SetMinMax(0, 10);
    LineSeries& a = chart.AddSeries();
    a.SetLinePenWidth(3);
    a.AddXY(2, 5);
    a.AddXY(5, 5);
    a.AddXY(8, 5);
    LineSeries& lone = chart.AddSeries();
    lone.AddXY(5, 8);
    LineSeries& dots = chart.AddSeries();
    dots.SetLinePenVisible(false);
    dots.SetPointerStyle(PointerStyle::SmallDot);
    dots.AddXY(2, 2);
    dots.AddXY(5, 2);

    const QImage image = Render(chart);
    const auto at = [&](QPoint p) { return QColor(image.pixel(p)); };
    for (const double x : {2.0, 5.0}) {
        const QPoint p = chart.PixelOf(x, 5);
        EXPECT_EQ(at(p), a.Color()) << x;
        EXPECT_EQ(at(p + QPoint(-4, -4)), QColor(Qt::black)) << x;
        EXPECT_EQ(at(p + QPoint(4, 4)), QColor(Qt::black)) << x;
        EXPECT_EQ(at(p + QPoint(0, 4)), QColor(Qt::black)) << x;
        EXPECT_EQ(at(p + QPoint(3, 3)), a.Color()) << x;
    }
    const QPoint last = chart.PixelOf(8, 5);
    EXPECT_EQ(at(last), a.Color());
    EXPECT_EQ(at(last + QPoint(0, 4)), QColor(Qt::white));
    EXPECT_EQ(at(last + QPoint(4, 0)), QColor(Qt::white));
    // A line 3 pixels wide.
    EXPECT_EQ(at(last + QPoint(-2, 2)), QColor(Qt::white));
    EXPECT_EQ(at(last + QPoint(-2, 1)), a.Color());
    EXPECT_EQ(at(last + QPoint(-2, -1)), a.Color());
    EXPECT_EQ(at(last + QPoint(-2, -2)), QColor(Qt::white));

    const QPoint single = chart.PixelOf(5, 8);
    EXPECT_EQ(at(single), lone.Color());
    EXPECT_EQ(at(single + QPoint(4, -4)), QColor(Qt::black));

    EXPECT_EQ(at(chart.PixelOf(2, 2)), dots.Color());
    EXPECT_EQ(at(chart.PixelOf(2, 2) + QPoint(1, 0)), QColor(Qt::white));
    EXPECT_EQ(at(chart.PixelOf(5, 2)), QColor(Qt::white));
}

// Every change only marks the chart for painting; the event loop then paints it once.
TEST(ChartTest, ChangesMergeIntoOnePaint) {
    Chart chart;
    chart.resize(650, 650);
    chart.LeftAxis().SetMinMax(-3.6, 3.6);
    LineSeries& series = chart.AddSeries();
    series.AddXY(0, 0);
    series.AddXY(1, 1);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    PaintCounter paints(chart);
    paints.Drain();

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"AddXY", [&] { series.AddXY(2, 2); }},
        {"XValue", [&] { series.SetXValue(0, 0.5); }},
        {"YValue", [&] { series.SetYValue(0, 0.5); }},
        {"Clear", [&] { chart.AddSeries().Clear(); }},
        {"colour", [&] { series.SetColor(Qt::red); }},
        {"pointer", [&] { series.SetPointerStyle(PointerStyle::SmallDot); }},
        {"line", [&] { series.SetLinePenVisible(false); }},
        {"axis limit", [&] { chart.LeftAxis().SetMaximum(4); }},
        {"axis visibility", [&] { chart.BottomAxis().SetVisible(false); }},
        {"title", [&] { chart.SetTitleText(QStringLiteral("x")); }},
        {"background", [&] { chart.SetBackgroundColor(Qt::yellow); }},
        {"sixteen values",
         [&] {
             for (int i = 0; i < 8; ++i) {
                 series.SetYValue(i % 2, i);
                 series.SetXValue(i % 2, i);
             }
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        paints.Reset();
        change();
        EXPECT_EQ(paints.Count(), 0) << "painted during the change";
        EXPECT_EQ(paints.Settle(), 1);
    }
}

}  // namespace
