#pragma once

#include "Form1Texts.h"

class Chart;

// Chart1's axes reach this far either side of the centre, in spans: the tip stays within
// 3.51 spans.
inline constexpr double kChart1AxisLimit = 3.6;
// The title's character height, in pixels of the chart, as the window shows it.
inline constexpr int kChart1TitlePixels = 16;

// The settings the main window gives its chart Chart1 when it is created: the five series
// Series1 to Series5 in this order, their pens, markers and colours, the title band and the
// axes' starting limits, the title in `language`. Call once on an empty chart.
void ApplyChart1Settings(Chart& chart,
                         form1_texts::Language language = form1_texts::kDefaultLanguage);
// Chart1's title in `language`.
void SetChart1Title(Chart& chart, form1_texts::Language language);
