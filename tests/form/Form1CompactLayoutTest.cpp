// The compact arrangements hold every control of the window, none over another, the ones one
// touches at touch size, at any size of chart; and each screen gets the window as designed
// while it can show it legibly, a compact arrangement otherwise, shown whole with the largest
// chart the room leaves, at a scale that keeps every control large enough.
#include "Form1CompactLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

namespace layout = form1_layout;
namespace compact = form1_compact_layout;
using compact::Arrangement;
using layout::Control;
using layout::Rect;

bool Shown(const Rect& r) {
    return r.Width > 0 && r.Height > 0;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.Left < b.ExclusiveRight() && b.Left < a.ExclusiveRight() &&
           a.Top < b.ExclusiveBottom() && b.Top < a.ExclusiveBottom();
}

std::string Describe(const compact::Fit& fit) {
    return std::string(fit.Kind == Arrangement::Column ? "column" : "row") +
           (fit.Credits ? " with credits" : " without credits") + ", chart " +
           std::to_string(fit.Chart);
}

// Charts smaller than the block, as large as it, and larger, in both directions.
TEST(Form1CompactLayout, EachArrangementShowsTheControlsApartAtTouchSize) {
    for (const Arrangement kind : {Arrangement::Column, Arrangement::Row}) {
        for (const bool credits : {true, false}) {
            for (const int chart : {100, 210, 318, 336, 700}) {
                const compact::Fit fit{kind, 1, chart, credits};
                SCOPED_TRACE(Describe(fit));
                const compact::Size size = compact::SizeOf(fit);
                for (const layout::ControlEntry& entry : layout::kControls) {
                    SCOPED_TRACE(std::string(entry.Name));
                    const Rect r = compact::BoundsIn(fit, entry.Id);
                    if (!Shown(r)) {
                        // Only the panel, which one never touches, and the credits when
                        // left out, may stay out.
                        EXPECT_TRUE(entry.Kind == layout::ControlKind::Panel ||
                                    (!credits && compact::IsCredit(entry.Id)));
                        continue;
                    }
                    EXPECT_TRUE(credits || !compact::IsCredit(entry.Id));
                    EXPECT_GE(r.Left, compact::kMargin);
                    EXPECT_GE(r.Top, compact::kMargin);
                    EXPECT_LE(r.ExclusiveRight(), size.Width - compact::kMargin);
                    EXPECT_LE(r.ExclusiveBottom(), size.Height - compact::kMargin);
                    if (entry.TabStop && entry.Id != Control::Chart1) {
                        EXPECT_GE(r.Width, compact::kRowHeight);
                        EXPECT_GE(r.Height, compact::kRowHeight);
                    }
                    for (const layout::ControlEntry& other : layout::kControls) {
                        const Rect o = compact::BoundsIn(fit, other.Id);
                        if (other.Id != entry.Id && Shown(o)) {
                            EXPECT_FALSE(Overlap(r, o)) << other.Name;
                        }
                    }
                }
                // The picture keeps its pixels; the chart stays square at the size asked.
                if (credits) {
                    const Rect image = compact::BoundsIn(fit, Control::Image1);
                    EXPECT_EQ(image.Width, layout::Entry(Control::Image1).Bounds.Width);
                    EXPECT_EQ(image.Height, layout::Entry(Control::Image1).Bounds.Height);
                }
                const Rect shownChart = compact::BoundsIn(fit, Control::Chart1);
                EXPECT_EQ(shownChart.Width, chart);
                EXPECT_EQ(shownChart.Height, chart);
                // A label names its edit box on the same rows, so the two texts share a
                // baseline.
                for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
                    const Rect label = compact::BoundsIn(fit, pair.Label);
                    const Rect edit = compact::BoundsIn(fit, pair.Edit);
                    EXPECT_EQ(label.Top, edit.Top);
                    EXPECT_EQ(label.Height, edit.Height);
                    EXPECT_LT(label.ExclusiveRight(), edit.Left);
                }
            }
        }
    }
}

// Sizes as the page has them under its toolbar (about 53 px in one row, 101 in two on a
// narrow phone).
TEST(Form1CompactLayout, ScreensOfOurUsers) {
    struct Case {
        const char* Name;
        double Width, Height, MinimumFont;
        Arrangement Kind;
        double Scale;  // 0: the least for touch
        bool Credits;
        double ShownChart;  // in pixels of the screen; 0: the window's
        bool Touch = false;
    };
    const double touch = compact::kTouchTarget / compact::kRowHeight;
    const Case cases[] = {
        {"window's own size", 1234, 749, 0, Arrangement::Window, 1, true, 0},
        {"desktop", 1920, 1080, 0, Arrangement::Window, 1080.0 / 749, true, 0},
        {"laptop", 1366, 768, 0, Arrangement::Window, 768.0 / 749, true, 0},
        // 25-pixel buttons at 0.96 are 24 pixels: a little above, the window; a little below,
        // the compact row, its chart as tall as the screen and the controls grown into the
        // width left.
        {"small window", 1234 * 0.97, 749 * 0.97, 0, Arrangement::Window, 0.97, true, 0},
        {"just below", 1234 * 0.95, 749 * 0.95, 0, Arrangement::Row,
         (1234 * 0.95 - 749 * 0.95) / 342, true, 749 * 0.95 - 12 * (1234 - 749) * 0.95 / 342},
        // A phone's browser with its bars: the chart takes the height the controls leave.
        {"phone upright, bars", 390, 563, 0, Arrangement::Column, 0, true, 563 - 336 * touch},
        // Held upright with no bars: the width limits the chart, the controls grow until
        // the height limits it too.
        {"phone upright", 390, 743, 0, Arrangement::Column, (743 - 390) / 324.0, true,
         390 - 12 * (743 - 390) / 324.0},
        // Less room than a chart of 200 beside the credits: they leave.
        {"small phone, bars", 360, 459, 0, Arrangement::Column, 0, false, 459 - 228 * touch},
        {"phone sideways, bars", 844, 287, 0, Arrangement::Row, 287.0 / 222, false,
         287 - 12 * 287.0 / 222},
        {"smallest phone", 320, 379, 0, Arrangement::Column, 0, false, 379 - 228 * touch},
        {"Chromebook window", 1280, 524, 0, Arrangement::Row, 524.0 / 330, true,
         524 - 12 * 524.0 / 330},
        {"tablet upright", 768, 971, 0, Arrangement::Column, 0, true, 971 - 336 * touch},
        {"projector", 1024, 715, 0, Arrangement::Row, 0, true, 1024 - 354 * touch},
        {"200 % zoom", 683, 331, 0, Arrangement::Row, 331.0 / 330, true, 331 - 12 * 331.0 / 330},
        // A minimum font size above the window's texts calls for the larger texts.
        {"desktop, large minimum font", 1920, 1027, 20, Arrangement::Row, (1920 - 1027) / 342.0,
         true, 1027 - 12 * (1920 - 1027) / 342.0},
        {"desktop, minimum font 11", 1920, 1080, 11, Arrangement::Window, 1080.0 / 749, true, 0},
        // A touch screen keeps the window only where its 25-pixel buttons are shown 44 high.
        {"touch laptop", 1366, 715, 0, Arrangement::Row, (1366 - 715) / 342.0, true,
         715 - 12 * (1366 - 715) / 342.0, true},
        {"touch 4K screen", 3840, 2119, 0, Arrangement::Window, 2119.0 / 749, true, 0, true},
        // Too small a screen keeps the controls at touch size and the chart at its least, and
        // scrolls.
        {"tiny", 200, 300, 0, Arrangement::Column, 0, false, 131 * touch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const compact::Fit fit = compact::FitScreen(c.Width, c.Height, c.MinimumFont, c.Touch);
        EXPECT_EQ(fit.Kind, c.Kind);
        EXPECT_NEAR(fit.Scale, c.Scale > 0 ? c.Scale : touch, 1e-9);
        EXPECT_EQ(fit.Credits, c.Credits);
        if (c.ShownChart > 0) {
            // The chart has whole pixels of the arrangement: up to one less than the room.
            EXPECT_LE(fit.Chart * fit.Scale, c.ShownChart + 1e-9);
            EXPECT_GT(fit.Chart * fit.Scale, c.ShownChart - fit.Scale);
        }
    }
}

// Over screens of every shape: no control one clicks or touches falls below its least size;
// from 320 x 379 upright and 480 x 210 sideways up, what is chosen is shown whole, filling the
// screen in one direction, its chart no smaller than the least.
TEST(Form1CompactLayout, EveryScreenKeepsItsControlsLargeEnough) {
    for (int width = 160; width <= 3840; width += 37) {
        for (int height = 160; height <= 2200; height += 23) {
            for (const auto& [minimumFont, touch] :
                 {std::pair{0.0, false}, std::pair{20.0, false}, std::pair{0.0, true}}) {
                const compact::Fit fit = compact::FitScreen(width, height, minimumFont, touch);
                const std::string where =
                    std::to_string(width) + "x" + std::to_string(height) + (touch ? " touch" : "");
                const double least = fit.Kind == Arrangement::Window && !touch
                                         ? compact::kSmallestTarget
                                         : compact::kTouchTarget;
                for (const layout::ControlEntry& entry : layout::kControls) {
                    const Rect r = compact::BoundsIn(fit, entry.Id);
                    if (entry.TabStop) {
                        ASSERT_GE(r.Width * fit.Scale, least - 1e-9) << where;
                        ASSERT_GE(r.Height * fit.Scale, least - 1e-9) << where;
                    }
                }
                // The chart's title readable at any size, and in the window as designed at its
                // own size, which the window's pictures show.
                const int own = layout::Entry(Control::Chart1).Bounds.Width;
                const int title = compact::ChartTitlePixels(fit);
                ASSERT_GE(title * fit.Scale * compact::BoundsIn(fit, Control::Chart1).Width / own,
                          compact::kLeastChartTextPixels - 1e-9)
                    << where;
                if (fit.Kind == Arrangement::Window) {
                    ASSERT_EQ(title, kChart1TitlePixels) << where;
                    continue;
                }
                ASSERT_GE(fit.Chart * fit.Scale, compact::kSmallestChart - 1e-9) << where;
                if (fit.Credits) {
                    ASSERT_GE(fit.Chart * fit.Scale, compact::kLeastChartWithCredits) << where;
                }
                const bool roomy = minimumFont == 0 && ((width >= 320 && height >= 379) ||
                                                        (width >= 480 && height >= 210));
                const compact::Size size = compact::SizeOf(fit);
                const double spareWidth = width - size.Width * fit.Scale;
                const double spareHeight = height - size.Height * fit.Scale;
                if (roomy || fit.Chart * fit.Scale > compact::kSmallestChart + fit.Scale) {
                    ASSERT_GE(spareWidth, -1e-6) << where;
                    ASSERT_GE(spareHeight, -1e-6) << where;
                    // Whole pixels of the arrangement aside, the room is used one way.
                    ASSERT_LT(std::min(spareWidth, spareHeight), fit.Scale + 1e-6) << where;
                }
            }
        }
    }
}

}  // namespace
