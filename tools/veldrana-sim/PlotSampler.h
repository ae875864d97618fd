#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "PivotModel.h"
#include "PlotFigure.h"

namespace veldrana_sim {

// Keeps, for a picture, what a line of the written ticks would show at the picture's
// resolution, in memory that does not grow with the run: the tick axis is cut into columns,
// and each column keeps the first, last, lowest and highest value of every series. A line
// through these points covers the same pixels as one through every point.
class PlotSampler {
  public:
    enum Series { kEndAngle, kMiddleAngle, kFirstAngle, kMiddleMisalignment, kFirstMisalignment };
    static constexpr std::size_t kSeriesCount = 5;

    // Ticks from `firstTick` to `lastTick` will be added, in order.
    PlotSampler(std::int64_t firstTick, std::int64_t lastTick, std::size_t columns);

    void Add(std::int64_t tick, const PivotModel& model);

    // The kept points of one series, in tick order.
    std::vector<PlotPoint> Points(Series series) const;

  private:
    struct Extremes {
        double first, last, low, high;
        std::int64_t lowTick, highTick;
    };
    struct Column {
        std::int64_t firstTick = 0, lastTick = 0;
        bool used = false;
        std::array<Extremes, kSeriesCount> series;
    };

    std::int64_t firstTick_;
    double columnsPerTick_;
    std::vector<Column> columns_;
};

}  // namespace veldrana_sim
