#pragma once

// The checks every front-end's fit test makes, whatever measures the texts: each control
// shows its text of the table, no text reaches further than its control lets it, and the
// chart's title lies within the chart. The Portuguese texts are the layout as designed:
// whatever they take on a front-end is never too much, and a translation may take as much.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "Chart.h"
#include "Form1Layout.h"
#include "Form1Texts.h"

namespace text_fit {

// How far a text reaches in its control, and how far the control lets it (a width against a
// width, or a last column against the room's Right).
struct Reach {
    int Used = 0;
    int Limit = 0;
};

// `shown(control)`: the control's text (UTF-8); `measure(control, text)`: the Reach of `text`
// in the control.
template <typename Shown, typename Measure>
void ExpectCaptionsFit(form1_texts::Language language, Shown shown, Measure measure) {
    for (const form1_texts::CaptionRow& row : form1_texts::kCaptions) {
        const std::string text(form1_texts::Caption(row.Id, language));
        SCOPED_TRACE(std::string(form1_layout::Entry(row.Id).Name) + " \"" + text + "\"");
        EXPECT_EQ(shown(row.Id), text);
        const Reach reach = measure(row.Id, text);
        const Reach designed = measure(row.Id, std::string(form1_texts::Caption(row.Id)));
        EXPECT_LE(reach.Used, std::max(reach.Limit, designed.Used));
    }
}

// The title in `language`, as wide as the chart measured it through its surface, lies within
// the chart.
inline void ExpectTitleWithinChart(Chart& chart, form1_texts::Language language) {
    const std::string title(form1_texts::Text(form1_texts::Phrase::Chart1Title, language));
    chart.TakeFrame();
    const ChartFrame& frame = chart.Frame();
    const FrameItem* shown = nullptr;
    for (const FrameItem& item : frame.Items) {
        if (item.Kind == FrameItemKind::Text && item.Text == title) {
            shown = &item;
        }
    }
    ASSERT_NE(shown, nullptr) << "no title " << title;
    EXPECT_GT(shown->Rect.Width, 0);
    EXPECT_GE(shown->Rect.Left, 0);
    EXPECT_LE(shown->Rect.Left + shown->Rect.Width, frame.Width);
}

}  // namespace text_fit
