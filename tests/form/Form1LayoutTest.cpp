// The layout table that every front-end builds its window from, against the layout as designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Form1Layout.h"
#include "Form1LayoutFixture.h"
#include "Form1Texts.h"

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

const layout::ControlEntry* Named(std::string_view name) {
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.Name == name) {
            return &entry;
        }
    }
    return nullptr;
}

TEST(Form1Layout, EveryControlAsDesigned) {
    ASSERT_EQ(layout::kControls.size(), fixture::kRows.size());
    for (const fixture::Row& row : fixture::kRows) {
        SCOPED_TRACE(std::string(row.Name));
        const layout::ControlEntry* entry = Named(row.Name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(&layout::Entry(entry->Id), entry);
        EXPECT_EQ(entry->Bounds, (layout::Rect{row.Left, row.Top, row.Width, row.Height}));
        EXPECT_EQ(entry->Bounds.ExclusiveRight(), row.Right);
        EXPECT_EQ(entry->Bounds.ExclusiveBottom(), row.Bottom);
        // Portuguese, the window's own language, is what the layout was drawn for.
        const std::string_view text = form1_texts::Caption(entry->Id);
        if (!row.Text.empty() || entry->Kind != layout::ControlKind::Label) {
            EXPECT_EQ(text, row.Text);
        } else {
            EXPECT_FALSE(text.empty());
        }
        EXPECT_EQ(entry->Font, RoleOf(row.Font));
        EXPECT_EQ(entry->TabOrder, row.TabOrder);
        EXPECT_EQ(entry->Default, row.Name == fixture::kDefaultButton);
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
        credits.push_back(layout::Entry(line).Name);
    }
    EXPECT_EQ(credits, (std::vector<std::string_view>{"Label1", "Label6", "Label2", "Label8"}));
}

TEST(Form1Layout, StackingAndTabStops) {
    std::vector<const layout::ControlEntry*> windowed;
    for (const layout::ControlEntry& entry : layout::kControls) {
        const bool surface =
            entry.Kind == layout::ControlKind::Label || entry.Kind == layout::ControlKind::Image;
        EXPECT_EQ(entry.Stacking == layout::kNone, surface) << entry.Name;
        if (!surface) {
            windowed.push_back(&entry);
        }
        // Every control with a place in the tab order is a stop but the panel.
        EXPECT_EQ(entry.TabStop,
                  entry.TabOrder != layout::kNone && entry.Kind != layout::ControlKind::Panel)
            << entry.Name;
    }
    std::sort(windowed.begin(), windowed.end(),
              [](const auto* a, const auto* b) { return a->Stacking < b->Stacking; });
    std::vector<std::string_view> names;
    for (const auto* entry : windowed) {
        names.push_back(entry->Name);
    }
    EXPECT_EQ(names,
              std::vector<std::string_view>(fixture::kStacking.begin(), fixture::kStacking.end()));
}

}  // namespace
