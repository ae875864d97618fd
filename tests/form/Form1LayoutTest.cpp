// The layout table that every front-end builds its window from, against the layout as designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Form1Layout.h"
#include "Form1LayoutFixture.h"

namespace {

namespace layout = form1_layout;
namespace fixture = form1_fixture;

layout::FontRole RoleOf(fixture::FontKind font) {
    switch (font) {
        case fixture::FontKind::Window:
            return layout::FontRole::Window;
        case fixture::FontKind::Large:
            return layout::FontRole::Large;
        case fixture::FontKind::None:
            break;
    }
    return layout::FontRole::None;
}

const layout::ControlSpec* Named(std::string_view name) {
    for (const layout::ControlSpec& spec : layout::kControls) {
        if (spec.Name == name) {
            return &spec;
        }
    }
    return nullptr;
}

TEST(Form1Layout, EveryControlAsDesigned) {
    ASSERT_EQ(layout::kControls.size(), fixture::kRows.size());
    for (const fixture::Row& row : fixture::kRows) {
        SCOPED_TRACE(std::string(row.Name));
        const layout::ControlSpec* spec = Named(row.Name);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(&layout::Spec(spec->Id), spec);
        EXPECT_EQ(spec->Bounds, (layout::Rect{row.Left, row.Top, row.Width, row.Height}));
        EXPECT_EQ(spec->Bounds.Right(), row.Right);
        EXPECT_EQ(spec->Bounds.Bottom(), row.Bottom);
        if (!row.Text.empty() || spec->Kind != layout::ControlKind::Label) {
            EXPECT_EQ(spec->Text, row.Text);
        } else {
            EXPECT_FALSE(spec->Text.empty());
        }
        EXPECT_EQ(spec->Font, RoleOf(row.Font));
        EXPECT_EQ(spec->TabOrder, row.TabOrder);
        EXPECT_EQ(spec->Default, row.Name == fixture::kDefaultButton);
    }
}

TEST(Form1Layout, WindowFontsAndTimer) {
    EXPECT_EQ(layout::kCaption, fixture::kCaption);
    EXPECT_EQ(layout::kClientWidth, fixture::kClientWidth);
    EXPECT_EQ(layout::kClientHeight, fixture::kClientHeight);
    EXPECT_EQ(layout::kWindowFont.Face, fixture::kFontFace);
    EXPECT_EQ(layout::kLargeFont.Face, fixture::kFontFace);
    EXPECT_EQ(layout::kWindowFont.PixelHeight, fixture::kWindowFontPixels);
    EXPECT_EQ(layout::kLargeFont.PixelHeight, fixture::kLargeFontPixels);
    EXPECT_EQ(&layout::FontOf(layout::FontRole::Large), &layout::kLargeFont);
    EXPECT_EQ(&layout::FontOf(layout::FontRole::Window), &layout::kWindowFont);
    EXPECT_EQ(layout::kTimerInterval, fixture::kTimerInterval);
    // The credit lines, top to bottom, and no other label in the window's font.
    std::vector<std::string_view> credits;
    for (layout::Control line : layout::kCreditLines) {
        credits.push_back(layout::Spec(line).Name);
    }
    EXPECT_EQ(credits, (std::vector<std::string_view>{"Label1", "Label6", "Label2", "Label8"}));
}

TEST(Form1Layout, StackingAndTabStops) {
    std::vector<const layout::ControlSpec*> windowed;
    for (const layout::ControlSpec& spec : layout::kControls) {
        const bool surface =
            spec.Kind == layout::ControlKind::Label || spec.Kind == layout::ControlKind::Image;
        EXPECT_EQ(spec.Stacking == layout::kNone, surface) << spec.Name;
        if (!surface) {
            windowed.push_back(&spec);
        }
        // Every control with a place in the tab order is a stop but the panel.
        EXPECT_EQ(spec.TabStop,
                  spec.TabOrder != layout::kNone && spec.Kind != layout::ControlKind::Panel)
            << spec.Name;
    }
    std::sort(windowed.begin(), windowed.end(),
              [](const auto* a, const auto* b) { return a->Stacking < b->Stacking; });
    std::vector<std::string_view> names;
    for (const auto* spec : windowed) {
        names.push_back(spec->Name);
    }
    EXPECT_EQ(names,
              std::vector<std::string_view>(fixture::kStacking.begin(), fixture::kStacking.end()));
}

}  // namespace
