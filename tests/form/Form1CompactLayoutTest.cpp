// The compact arrangements hold every control of the window, none over another, the ones one
// touches at touch size; and each screen gets the window as designed while it can show it
// legibly, a compact arrangement otherwise, at a scale that keeps every control large enough.
#include "Form1CompactLayout.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Form1CompactLayout, EachArrangementShowsTheControlsApartAtTouchSize) {
    for (const compact::CompactLayout* arrangement : compact::kCompactLayouts) {
        SCOPED_TRACE(arrangement->Kind == Arrangement::Column ? "column" : "row");
        for (const compact::Placement& place : arrangement->Places) {
            const layout::ControlEntry& entry = layout::Entry(place.Id);
            SCOPED_TRACE(std::string(entry.Name));
            const Rect& r = place.Bounds;
            if (!Shown(r)) {
                // Only the panel, which one never touches, may stay out.
                EXPECT_EQ(entry.Kind, layout::ControlKind::Panel);
                continue;
            }
            EXPECT_GE(r.Left, 0);
            EXPECT_GE(r.Top, 0);
            EXPECT_LE(r.ExclusiveRight(), arrangement->Width);
            EXPECT_LE(r.ExclusiveBottom(), arrangement->Height);
            if (entry.TabStop) {
                EXPECT_GE(r.Width, compact::kRowHeight);
                EXPECT_GE(r.Height, compact::kRowHeight);
            }
            for (const compact::Placement& other : arrangement->Places) {
                if (other.Id != place.Id && Shown(other.Bounds)) {
                    EXPECT_FALSE(Overlap(r, other.Bounds)) << layout::Entry(other.Id).Name;
                }
            }
        }
        // The picture keeps its pixels; the chart stays square.
        const Rect image = arrangement->Places[static_cast<int>(Control::Image1)].Bounds;
        EXPECT_EQ(image.Width, layout::Entry(Control::Image1).Bounds.Width);
        EXPECT_EQ(image.Height, layout::Entry(Control::Image1).Bounds.Height);
        const Rect chart = arrangement->Places[static_cast<int>(Control::Chart1)].Bounds;
        EXPECT_EQ(chart.Width, chart.Height);
        // A label names its edit box on the same rows, so the two texts share a baseline.
        for (const layout::LabelBesideEdit& pair : layout::kLabelsBesideEdits) {
            const Rect label = compact::BoundsIn(arrangement->Kind, pair.Label);
            const Rect edit = compact::BoundsIn(arrangement->Kind, pair.Edit);
            EXPECT_EQ(label.Top, edit.Top);
            EXPECT_EQ(label.Height, edit.Height);
            EXPECT_LT(label.ExclusiveRight(), edit.Left);
        }
    }
}

TEST(Form1CompactLayout, ScreensOfOurUsers) {
    struct Case {
        const char* Name;
        double Width, Height, MinimumFont;
        Arrangement Kind;
        double Scale;
    };
    const Case cases[] = {
        {"window's own size", 1234, 749, 0, Arrangement::Window, 1},
        {"desktop", 1920, 1080, 0, Arrangement::Window, 1080.0 / 749},
        {"laptop", 1366, 768, 0, Arrangement::Window, 768.0 / 749},
        // 25-pixel buttons at 0.96 are 24 pixels: a little above, the window; a little below,
        // the compact row.
        {"small window", 1234 * 0.97, 749 * 0.97, 0, Arrangement::Window, 0.97},
        {"just below", 1234 * 0.95, 749 * 0.95, 0, Arrangement::Row, 1172.3 / 672},
        {"phone upright", 390, 844, 0, Arrangement::Column, 390.0 / 360},
        {"phone sideways", 844, 390, 0, Arrangement::Row, 390.0 / 330},
        {"Chromebook window", 1280, 577, 0, Arrangement::Row, 577.0 / 330},
        {"tablet upright", 768, 1024, 0, Arrangement::Column, 1024.0 / 684},
        // A minimum font size above the window's texts calls for the larger texts.
        {"desktop, large minimum font", 1920, 1080, 20, Arrangement::Row, 1920.0 / 672},
        {"desktop, minimum font 11", 1920, 1080, 11, Arrangement::Window, 1080.0 / 749},
        // Too small a screen keeps the controls at touch size and scrolls.
        {"tiny", 200, 300, 0, Arrangement::Column, 44.0 / 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const compact::Fit fit = compact::FitScreen(c.Width, c.Height, c.MinimumFont);
        EXPECT_EQ(fit.Kind, c.Kind);
        EXPECT_NEAR(fit.Scale, c.Scale, 1e-9);
    }
}

// Over screens of every shape: what is chosen is shown whole unless the controls would fall
// below touch size, and no control one clicks or touches falls below its least size.
TEST(Form1CompactLayout, EveryScreenKeepsItsControlsLargeEnough) {
    for (int width = 160; width <= 2600; width += 37) {
        for (int height = 160; height <= 2600; height += 41) {
            for (const double minimumFont : {0.0, 20.0}) {
                const compact::Fit fit = compact::FitScreen(width, height, minimumFont);
                const double least = fit.Kind == Arrangement::Window ? compact::kSmallestTarget
                                                                     : compact::kTouchTarget;
                for (const layout::ControlEntry& entry : layout::kControls) {
                    const Rect r = compact::BoundsIn(fit.Kind, entry.Id);
                    if (entry.TabStop) {
                        ASSERT_GE(r.Width * fit.Scale, least - 1e-9) << width << "x" << height;
                        ASSERT_GE(r.Height * fit.Scale, least - 1e-9) << width << "x" << height;
                    }
                }
                const compact::Size size = compact::SizeOf(fit.Kind);
                const bool atFloor = fit.Scale == compact::kTouchTarget / compact::kRowHeight;
                if (!atFloor) {
                    ASSERT_LE(size.Width * fit.Scale, width + 1e-6) << width << "x" << height;
                    ASSERT_LE(size.Height * fit.Scale, height + 1e-6) << width << "x" << height;
                }
            }
        }
    }
}

}  // namespace
