#pragma once

#include <vector>

#include "Chart.h"

// The points of the chart's four span series, x then y, series by series: what the window
// has drawn of the machine.
inline std::vector<double> SpanPointsOf(const Chart& chart) {
    std::vector<double> values;
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < chart.Series(s).Count(); ++i) {
            values.push_back(chart.Series(s).XValue(i));
            values.push_back(chart.Series(s).YValue(i));
        }
    }
    return values;
}
