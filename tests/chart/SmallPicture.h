#pragma once

#include "Chart.h"

// A 200 x 200 chart over 0 .. 10 both ways with three series that show the marker rule: a
// 3-pixel line through (2, 5), (5, 5), (8, 5); a lone point (5, 8); dots at (2, 2), (5, 2).
struct SmallPicture {
    explicit SmallPicture(Chart& chart)
        : line(chart.AddSeries()), lone(chart.AddSeries()), dots(chart.AddSeries()) {
        chart.LeftAxis().SetMinMax(0, 10);
        chart.BottomAxis().SetMinMax(0, 10);
        line.SetLinePenWidth(3);
        line.AddXY(2, 5);
        line.AddXY(5, 5);
        line.AddXY(8, 5);
        lone.AddXY(5, 8);
        dots.SetLinePenVisible(false);
        dots.SetPointerStyle(PointerStyle::SmallDot);
        dots.AddXY(2, 2);
        dots.AddXY(5, 2);
    }

    LineSeries& line;
    LineSeries& lone;
    LineSeries& dots;
};
