#include "PivotChartView.h"

#include <cmath>

#include "Chart.h"
#include "Chart1Settings.h"
#include "PivotArithmetic.h"
#include "PivotConstants.h"

namespace {

constexpr int kSpan1 = 0;
constexpr int kSpan2 = 1;
constexpr int kSpan3 = 2;
constexpr int kOverhang = 3;
constexpr int kPerimeter = 4;
constexpr double kLimit = kChart1AxisLimit;

// y first, then x, as the chart expects a point to be rewritten.
void MovePoint(LineSeries& series, int index, PivotPoint p) {
    series.SetYValue(index, p.Y);
    series.SetXValue(index, p.X);
}

}  // namespace

void PivotChartView::SetUpScene() {
    for (int position = kSpan1; position <= kOverhang; ++position) {
        chart_.Series(position).Clear();
    }
    // Each axis in the order its starting limits accept.
    chart_.LeftAxis().SetMaximum(kLimit);
    chart_.LeftAxis().SetMinimum(-kLimit);
    chart_.BottomAxis().SetMinimum(-kLimit);
    chart_.BottomAxis().SetMaximum(kLimit);
    chart_.BottomAxis().SetVisible(false);

    chart_.Series(kSpan1).AddXY(0, 0);
    chart_.Series(kSpan1).AddXY(1, 0);
    chart_.Series(kSpan2).AddXY(1, 0);
    chart_.Series(kSpan2).AddXY(2, 0);
    chart_.Series(kSpan3).AddXY(2, 0);
    chart_.Series(kSpan3).AddXY(3, 0);
    chart_.Series(kOverhang).AddXY(3, 0);
    chart_.Series(kOverhang).AddXY(pivot_constants::kTipRadius, 0);
}

void PivotChartView::AddPerimeterCircle() {
    using pivot_arithmetic::Wide;
    LineSeries& circle = chart_.Series(kPerimeter);
    constexpr Wide kRadius = pivot_constants::kTipRadius;
    // The same conversion from model degrees as the towers use, so the ring is the path
    // the tip really sweeps, 0.18 degrees of arc short of closing.
    for (int i = 0; i <= 360; ++i) {
        const Wide a = pivot_arithmetic::ToRadians(i);
        const double x = static_cast<double>(pivot_arithmetic::Cos(a) * kRadius);
        const double y = static_cast<double>(pivot_arithmetic::Sin(a) * kRadius);
        circle.AddXY(x, y);
    }
}

void PivotChartView::ShowGeometry(PivotGeometry g) {
    LineSeries& overhang = chart_.Series(kOverhang);
    MovePoint(overhang, 0, g.EndTower);
    MovePoint(overhang, 1, g.OverhangTip);
    LineSeries& span3 = chart_.Series(kSpan3);
    MovePoint(span3, 0, g.MiddleTower);
    MovePoint(span3, 1, g.EndTower);
    LineSeries& span2 = chart_.Series(kSpan2);
    MovePoint(span2, 0, g.FirstTower);
    MovePoint(span2, 1, g.MiddleTower);
    LineSeries& span1 = chart_.Series(kSpan1);
    MovePoint(span1, 0, g.Centre);
    MovePoint(span1, 1, g.FirstTower);
}
