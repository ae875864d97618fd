#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChartPixels.h"
#include "ChartWidget.h"
#include "QtTestSupport.h"
#include "SmallPicture.h"

namespace {

TEST(ChartWidgetTest, LaysOutMarginsTitleBandsAndPlot) {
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
        ChartWidget widget;
        Chart& chart = widget.chart();
        widget.resize(c.size);
        chart.SetBorderVisible(c.frame);
        chart.SetPanelEdgeVisible(c.frame);
        chart.SetTitleFontHeight(16);
        if (c.title) {
            chart.SetTitleText("t");
        }
        if (c.subtitle) {
            chart.SetSubtitleLines({std::string()});
        }
        chart.LeftAxis().SetMinMax(-3.6, 3.6);
        chart.BottomAxis().SetMinMax(-3.6, 3.6);
        EXPECT_EQ(ToQ(chart.PlotRect()), c.plot);
        // Each direction spans its own side of the plot.
        EXPECT_EQ(ToQ(chart.PixelOf(-3.6, -3.6)), c.plot.bottomLeft());
        EXPECT_EQ(ToQ(chart.PixelOf(3.6, 3.6)), c.plot.topRight());
    }
}

// Lines, markers and the marker rule on a small picture: each point's marker is painted
// right after the line that leaves it, and the last point of a series has none.
TEST(ChartWidgetTest, PaintsLinesThenMarkersButNoneOnTheLastPoint) {
    ChartWidget widget;
    Chart& chart = widget.chart();
    widget.resize(200, 200);
    const SmallPicture picture(chart);
    const LineSeries& a = picture.line;
    const LineSeries& lone = picture.lone;
    const LineSeries& dots = picture.dots;

    const QImage image = Render(widget);
    const auto at = [&](QPoint p) { return QColor(image.pixel(p)); };
    for (const double x : {2.0, 5.0}) {
        const QPoint p = ToQ(chart.PixelOf(x, 5));
        EXPECT_EQ(at(p), ToQ(a.Color())) << x;
        EXPECT_EQ(at(p + QPoint(-4, -4)), QColor(Qt::black)) << x;
        EXPECT_EQ(at(p + QPoint(4, 4)), QColor(Qt::black)) << x;
        EXPECT_EQ(at(p + QPoint(0, 4)), QColor(Qt::black)) << x;
        EXPECT_EQ(at(p + QPoint(3, 3)), ToQ(a.Color())) << x;
    }
    const QPoint last = ToQ(chart.PixelOf(8, 5));
    EXPECT_EQ(at(last), ToQ(a.Color()));
    EXPECT_EQ(at(last + QPoint(0, 4)), QColor(Qt::white));
    EXPECT_EQ(at(last + QPoint(4, 0)), QColor(Qt::white));
    // A line 3 pixels wide.
    EXPECT_EQ(at(last + QPoint(-2, 2)), QColor(Qt::white));
    EXPECT_EQ(at(last + QPoint(-2, 1)), ToQ(a.Color()));
    EXPECT_EQ(at(last + QPoint(-2, -1)), ToQ(a.Color()));
    EXPECT_EQ(at(last + QPoint(-2, -2)), QColor(Qt::white));

    const QPoint single = ToQ(chart.PixelOf(5, 8));
    EXPECT_EQ(at(single), ToQ(lone.Color()));
    EXPECT_EQ(at(single + QPoint(4, -4)), QColor(Qt::black));

    EXPECT_EQ(at(ToQ(chart.PixelOf(2, 2))), ToQ(dots.Color()));
    EXPECT_EQ(at(ToQ(chart.PixelOf(2, 2)) + QPoint(1, 0)), QColor(Qt::white));
    EXPECT_EQ(at(ToQ(chart.PixelOf(5, 2))), QColor(Qt::white));
}

// Every change only marks the chart for painting; the event loop then paints it once.
TEST(ChartWidgetTest, ChangesMergeIntoOnePaint) {
    ChartWidget widget;
    Chart& chart = widget.chart();
    widget.resize(650, 650);
    chart.LeftAxis().SetMinMax(-3.6, 3.6);
    LineSeries& series = chart.AddSeries();
    series.AddXY(0, 0);
    series.AddXY(1, 1);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    PaintCounter paints(widget);
    paints.Drain();

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"AddXY", [&] { series.AddXY(2, 2); }},
        {"XValue", [&] { series.SetXValue(0, 0.5); }},
        {"YValue", [&] { series.SetYValue(0, 0.5); }},
        {"Clear", [&] { chart.AddSeries().Clear(); }},
        {"colour", [&] { series.SetColor(ChartColor::FromRgb(0xFF0000)); }},
        {"pointer", [&] { series.SetPointerStyle(PointerStyle::SmallDot); }},
        {"line", [&] { series.SetLinePenVisible(false); }},
        {"axis limit", [&] { chart.LeftAxis().SetMaximum(4); }},
        {"axis visibility", [&] { chart.BottomAxis().SetVisible(false); }},
        {"title", [&] { chart.SetTitleText("x"); }},
        {"background", [&] { chart.SetBackgroundColor(ChartColor::FromRgb(0xFFFF00)); }},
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

// The keyboard focus shows as a dotted rectangle just inside the frame: every other pixel
// of its outline black, everything else as it was.
TEST(ChartWidgetTest, FocusShowsADottedRectangleInsideTheFrame) {
    ChartWidget widget;
    Chart& chart = widget.chart();
    widget.resize(650, 650);
    widget.setFocusPolicy(Qt::StrongFocus);
    chart.SetTitleText("t");
    chart.LeftAxis().SetMinMax(-3.6, 3.6);
    chart.BottomAxis().SetMinMax(-3.6, 3.6);
    LineSeries& series = chart.AddSeries();
    series.AddXY(-3.6, -3.6);
    series.AddXY(3.6, 3.6);
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    widget.clearFocus();
    const QImage before = Render(widget);

    widget.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(widget.hasFocus());
    const QImage focused = Render(widget);
    int dotted = 0;
    for (int y = 0; y < 650; ++y) {
        for (int x = 0; x < 650; ++x) {
            const bool inside = x >= 3 && x <= 646 && y >= 3 && y <= 646;
            const bool outline = inside && (x == 3 || x == 646 || y == 3 || y == 646);
            const QRgb expected = outline && (x + y) % 2 == 0 ? qRgb(0, 0, 0) : before.pixel(x, y);
            ASSERT_EQ(focused.pixel(x, y), expected) << x << "," << y;
            dotted += outline && (x + y) % 2 == 0;
        }
    }
    EXPECT_EQ(dotted, (4 * 644 - 4) / 2);

    widget.clearFocus();
    EXPECT_EQ(Render(widget), before);
}

}  // namespace
