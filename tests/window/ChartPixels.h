#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include "ChartTypes.h"

// The chart's pixels and rectangles as Qt's.
inline QPoint ToQ(ChartPoint p) {
    return {p.X, p.Y};
}

inline QRect ToQ(const ChartRect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}

inline QColor ToQ(ChartColor c) {
    return QColor(c.Red, c.Green, c.Blue);
}
