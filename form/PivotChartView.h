#pragma once

#include "PivotGeometry.h"

class Chart;

// Draws the machine on the main window's chart: four span series (positions 0 to 3, each
// point 0 the inner end) and the perimeter circle (position 4). Holds no state of its own;
// the chart outlives it.
class PivotChartView {
  public:
    explicit PivotChartView(Chart& chart) : chart_(chart) {}

    // Empties the spans, fixes both axes at -3.6..3.6, hides the horizontal axis and lays
    // the machine straight along the positive x axis.
    void SetUpScene();
    // Adds the 361 points of the circle the overhang tip sweeps, radius 3.5.
    void AddPerimeterCircle();
    // Moves the eight end points of the four spans in place; the chart repaints once later.
    void ShowGeometry(PivotGeometry g);

  private:
    Chart& chart_;
};
