#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Chart.h"
#include "SmallPicture.h"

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
    const std::vector<ChartColor> palette = Chart::DefaultColorPalette();
    ASSERT_GE(palette.size(), 6u);
    EXPECT_EQ(std::vector<ChartColor>(palette.begin(), palette.begin() + 5),
              (std::vector<ChartColor>{ChartColor::FromRgb(0x4466A3), ChartColor::FromRgb(0xF39C35),
                                       ChartColor::FromRgb(0xF14C14), ChartColor::FromRgb(0x4E97A8),
                                       ChartColor::FromRgb(0x2B406B)}));
    {
        SCOPED_TRACE("white background");
        Chart chart;
        for (std::size_t i = 0; i < 5; ++i) {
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

// Text that measures as a painter says: a fixed line height per font and 7 pixels a byte.
class FixedMetrics : public ChartTextMetrics {
  public:
    static constexpr int kTitleLine = 19;
    static constexpr int kSubtitleLine = 14;
    int LineHeight(const ChartFont& font) const override {
        return font.PixelSize > 0 ? kTitleLine : kSubtitleLine;
    }
    int TextWidth(const ChartFont&, const std::string& text) const override {
        return 7 * static_cast<int>(text.size());
    }
};

TEST(ChartTest, LaysOutMarginsTitleBandsAndPlotFromThePaintersMetrics) {
    constexpr int kTitle = FixedMetrics::kTitleLine;
    constexpr int kSubtitle = FixedMetrics::kSubtitleLine;
    constexpr int kTitleWidth = 7 * 8;  // "pivôxxx": 8 bytes
    struct Case {
        std::string name;
        int width, height;
        bool frame, title, subtitle;
        ChartRect plot;  // left, top, width, height
        int titleLeft;
    };
    const std::vector<Case> cases = {
        {"bare", 650, 650, true, false, false, {21, 28, 608, 594}, 0},
        {"title and empty subtitle",
         650,
         650,
         true,
         true,
         true,
         {21, 28 + kTitle + 5 + kSubtitle + 5, 608, 594 - kTitle - kSubtitle - 10},
         21 + (608 - kTitleWidth) / 2},
        {"no border, no panel edge", 650, 650, false, false, false, {19, 26, 612, 598}, 0},
        {"odd size",
         333,
         201,
         true,
         true,
         false,
         {11, 10 + kTitle + 5, 311, 181 - kTitle - 5},
         11 + (311 - kTitleWidth) / 2},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        chart.SetTextMetrics(&metrics);
        chart.SetSize(c.width, c.height);
        chart.SetBorderVisible(c.frame);
        chart.SetPanelEdgeVisible(c.frame);
        chart.SetTitleFontHeight(16);
        if (c.title) {
            chart.SetTitleText("pivôxxx");
        }
        if (c.subtitle) {
            chart.SetSubtitleLines({std::string()});
        }
        chart.LeftAxis().SetMinMax(-3.6, 3.6);
        chart.BottomAxis().SetMinMax(-3.6, 3.6);
        EXPECT_EQ(chart.PlotRect(), c.plot);
        // Each direction spans its own side of the plot.
        EXPECT_EQ(chart.PixelOf(-3.6, -3.6), (ChartPoint{c.plot.Left, c.plot.Bottom()}));
        EXPECT_EQ(chart.PixelOf(3.6, 3.6), (ChartPoint{c.plot.Right(), c.plot.Top}));
        chart.TakeFrame();
        const auto& items = chart.Frame().Items;
        const auto title = std::find_if(items.begin(), items.end(), [](const FrameItem& item) {
            return item.Kind == FrameItemKind::Text;
        });
        ASSERT_EQ(title != items.end(), c.title);
        if (c.title) {
            // Centred across the area inside the margins, at its top.
            const int bands = kTitle + 5 + (c.subtitle ? kSubtitle + 5 : 0);
            EXPECT_EQ(title->From, (ChartPoint{c.titleLeft, c.plot.Top - bands}));
            EXPECT_EQ(title->Text, "pivôxxx");
        }
    }
}

// The picture of a small chart as items: each line segment followed by the marker of the
// point it leaves; the last point of a series has no marker, a lone point has one; dots
// for every point but the last.
TEST(ChartFrameTest, LinesThenMarkersButNoneOnTheLastPoint) {
    Chart chart;
    chart.SetSize(200, 200);
    const SmallPicture picture(chart);
    const LineSeries& a = picture.line;
    chart.TakeFrame();

    std::vector<FrameItem> plotted;
    for (const FrameItem& item : chart.Frame().Items) {
        if (item.ClipToPlot) {
            plotted.push_back(item);
        }
    }
    const auto marker = [&](double x, double y, ChartColor color) {
        const ChartPoint p = chart.PixelOf(x, y);
        FrameItem item;
        item.Kind = FrameItemKind::Marker;
        item.ClipToPlot = true;
        item.Rect = {p.X - 4, p.Y - 4, 9, 9};
        item.Outline = kChartBlack;
        item.Color = color;
        return item;
    };
    const auto line = [&](double x0, double x1) {
        FrameItem item;
        item.Kind = FrameItemKind::Line;
        item.ClipToPlot = true;
        item.From = chart.PixelOf(x0, 5);
        item.To = chart.PixelOf(x1, 5);
        item.Width = 3;
        item.Color = a.Color();
        return item;
    };
    FrameItem dotItem;
    dotItem.Kind = FrameItemKind::Dots;
    dotItem.ClipToPlot = true;
    dotItem.Color = picture.dots.Color();
    dotItem.Points = {chart.PixelOf(2, 2)};
    const std::vector<FrameItem> expected = {line(2, 5),
                                             marker(2, 5, a.Color()),
                                             line(5, 8),
                                             marker(5, 5, a.Color()),
                                             marker(5, 8, picture.lone.Color()),
                                             dotItem};
    EXPECT_EQ(plotted, expected);
}

// Every change only marks the chart: the painter is told once, and the frame it then takes
// says where the picture changed.
TEST(ChartFrameTest, ChangesMergeAndTheFrameSaysWhereThePictureChanged) {
    Chart chart;
    chart.SetSize(650, 650);
    chart.LeftAxis().SetMinMax(-3.6, 3.6);
    chart.BottomAxis().SetMinMax(-3.6, 3.6);
    LineSeries& series = chart.AddSeries();
    series.SetLinePenWidth(3);
    series.AddXY(0, 0);
    series.AddXY(1, 1);
    int told = 0;
    chart.SetChangedHandler([&] { ++told; });
    const std::vector<ChartRect> first = chart.TakeFrame();
    EXPECT_EQ(first, std::vector<ChartRect>{chart.Frame().Whole()});
    EXPECT_FALSE(chart.HasChanges());

    // Sixteen writes: told once; old and new places of the segment and the marker.
    const ChartPoint oldStart = chart.PixelOf(0, 0);
    const ChartPoint oldEnd = chart.PixelOf(1, 1);
    for (int i = 0; i < 8; ++i) {
        series.SetYValue(0, 0.25 * i);
        series.SetXValue(0, -0.25 * i);
    }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(chart.HasChanges());
    const ChartPoint newStart = chart.PixelOf(-1.75, 1.75);
    const std::vector<ChartRect> dirty = chart.TakeFrame();
    const auto covered = [&](ChartPoint p) {
        return std::any_of(dirty.begin(), dirty.end(),
                           [&](const ChartRect& r) { return r.Contains(p); });
    };
    for (const ChartPoint p :
         {oldStart, oldEnd, newStart, ChartPoint{oldStart.X - 4, oldStart.Y + 4},
          ChartPoint{newStart.X + 4, newStart.Y - 4}}) {
        EXPECT_TRUE(covered(p)) << p.X << "," << p.Y;
    }
    int area = 0;
    for (const ChartRect& r : dirty) {
        area += r.Width * r.Height;
    }
    EXPECT_LT(area, 650 * 650 / 10) << "a small change repaints a small part";
    EXPECT_FALSE(covered({5, 5}));

    // Writing the values a point already has changes nothing.
    series.SetYValue(1, 1);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(chart.TakeFrame().empty());

    // Settings and the points list repaint the whole chart.
    series.AddXY(2, 2);
    EXPECT_EQ(chart.TakeFrame(), std::vector<ChartRect>{chart.Frame().Whole()});
    chart.BottomAxis().SetVisible(false);
    EXPECT_EQ(chart.TakeFrame(), std::vector<ChartRect>{chart.Frame().Whole()});
}

// A focused chart shows a dotted outline just inside its border and panel edge, and nothing
// else changes. The chart names the outline's pixels, so every painter shows the same ones:
// every other pixel from the top-left corner, alternating around the corners too.
TEST(ChartFrameTest, FocusAddsOnlyTheFocusOutline) {
    Chart chart;
    chart.SetSize(650, 650);
    chart.SetTitleText("t");
    LineSeries& series = chart.AddSeries();
    series.AddXY(0.2, 0.2);
    series.AddXY(0.8, 0.8);
    chart.TakeFrame();
    const std::vector<FrameItem> unfocused = chart.Frame().Items;

    chart.SetFocused(true);
    const std::vector<ChartRect> dirty = chart.TakeFrame();
    std::vector<FrameItem> focused = chart.Frame().Items;
    ASSERT_EQ(focused.size(), unfocused.size() + 1);
    const FrameItem focus = focused.back();
    focused.pop_back();
    EXPECT_EQ(focused, unfocused);
    EXPECT_EQ(focus.Kind, FrameItemKind::Dots);
    EXPECT_FALSE(focus.ClipToPlot);
    EXPECT_EQ(focus.Color, kChartBlack);

    const ChartRect outline{3, 3, 644, 644};
    std::vector<ChartPoint> expected;
    for (int y = outline.Top; y <= outline.Bottom(); ++y) {
        for (int x = outline.Left; x <= outline.Right(); ++x) {
            const bool edge = x == outline.Left || x == outline.Right() || y == outline.Top ||
                              y == outline.Bottom();
            if (edge && (x + y) % 2 == 0) {
                expected.push_back({x, y});
            }
        }
    }
    std::vector<ChartPoint> dots = focus.Points;
    const auto byRow = [](ChartPoint a, ChartPoint b) {
        return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    };
    std::sort(dots.begin(), dots.end(), byRow);
    EXPECT_EQ(dots, expected);
    // The top-right corner stays clear: its neighbours on the two sides carry the dots.
    EXPECT_EQ(std::count(dots.begin(), dots.end(), ChartPoint{646, 3}), 0);
    EXPECT_EQ(std::count(dots.begin(), dots.end(), ChartPoint{645, 3}), 1);
    EXPECT_EQ(std::count(dots.begin(), dots.end(), ChartPoint{646, 4}), 1);

    EXPECT_EQ(dirty, std::vector<ChartRect>{outline});
    // Clear of the title and the plot.
    EXPECT_LT(outline.Left, chart.PlotRect().Left);
    for (const FrameItem& item : unfocused) {
        if (item.Kind == FrameItemKind::Text) {
            EXPECT_LT(outline.Top, item.Rect.Top);
        }
    }

    chart.SetFocused(false);
    EXPECT_EQ(chart.TakeFrame(), std::vector<ChartRect>{outline});
    EXPECT_EQ(chart.Frame().Items, unfocused);
}

// Outlines a few pixels across keep the same checkerboard; a chart too small for one gets none.
TEST(ChartFrameTest, FocusOutlineOfTinyCharts) {
    struct Case {
        int width, height;
        std::vector<ChartPoint> dots;
    };
    const std::vector<Case> cases = {
        {6, 6, {}},
        {7, 7, {{3, 3}}},
        {8, 7, {{3, 3}}},
        {8, 8, {{3, 3}, {4, 4}}},
        {7, 10, {{3, 3}, {3, 5}}},
        {9, 9, {{3, 3}, {5, 3}, {3, 5}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Chart chart;
        chart.SetSize(c.width, c.height);
        chart.SetFocused(true);
        chart.TakeFrame();
        const FrameItem& focus = chart.Frame().Items.back();
        ASSERT_EQ(focus.Kind, FrameItemKind::Dots);
        std::vector<ChartPoint> dots = focus.Points;
        std::vector<ChartPoint> expected = c.dots;
        const auto byRow = [](ChartPoint a, ChartPoint b) {
            return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
        };
        std::sort(dots.begin(), dots.end(), byRow);
        std::sort(expected.begin(), expected.end(), byRow);
        EXPECT_EQ(dots, expected);
    }
}

}  // namespace
