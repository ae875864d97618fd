#pragma once

class Chart;

// The settings the main window gives its chart Chart1 when it is created: the five series
// Series1 to Series5 in this order, their pens, markers and colours, the title band and the
// axes' starting limits. Call once on an empty chart.
void ApplyChart1Settings(Chart& chart);
