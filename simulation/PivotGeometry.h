#pragma once

// One plane point in span units: x to the right, y upwards, the pivot centre at the origin.
struct PivotPoint {
    double X = 0;
    double Y = 0;

    friend bool operator==(const PivotPoint&, const PivotPoint&) = default;
};

// The machine as one tick leaves it, for drawing.
struct PivotGeometry {
    PivotPoint Centre;
    PivotPoint FirstTower;
    PivotPoint MiddleTower;
    PivotPoint EndTower;
    PivotPoint OverhangTip;

    friend bool operator==(const PivotGeometry&, const PivotGeometry&) = default;
};
