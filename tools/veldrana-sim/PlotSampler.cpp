#include "PlotSampler.h"

#include <algorithm>

namespace veldrana_sim {

PlotSampler::PlotSampler(std::int64_t firstTick, std::int64_t lastTick, std::size_t columns)
    : firstTick_(firstTick),
      columnsPerTick_(static_cast<double>(columns) /
                      (static_cast<double>(lastTick - firstTick) + 1)),
      columns_(columns) {}

void PlotSampler::Add(std::int64_t tick, const PivotModel& m) {
    const auto index = std::min(
        columns_.size() - 1,
        static_cast<std::size_t>(static_cast<double>(tick - firstTick_) * columnsPerTick_));
    Column& column = columns_[index];
    const std::array<double, kSeriesCount> values = {m.EndTowerAngle, m.MiddleTowerAngle,
                                                     m.FirstTowerAngle, m.MiddleMisalignment,
                                                     m.FirstMisalignment};
    if (!column.used) {
        column.used = true;
        column.firstTick = tick;
        for (std::size_t s = 0; s < kSeriesCount; ++s) {
            column.series[s] = {values[s], values[s], values[s], values[s], tick, tick};
        }
    }
    column.lastTick = tick;
    for (std::size_t s = 0; s < kSeriesCount; ++s) {
        Extremes& e = column.series[s];
        e.last = values[s];
        if (values[s] < e.low) {
            e.low = values[s];
            e.lowTick = tick;
        }
        if (values[s] > e.high) {
            e.high = values[s];
            e.highTick = tick;
        }
    }
}

std::vector<PlotPoint> PlotSampler::Points(Series series) const {
    std::vector<PlotPoint> points;
    for (const Column& column : columns_) {
        if (!column.used) {
            continue;
        }
        const Extremes& e = column.series[series];
        std::array<std::pair<std::int64_t, double>, 4> kept = {{{column.firstTick, e.first},
                                                                {e.lowTick, e.low},
                                                                {e.highTick, e.high},
                                                                {column.lastTick, e.last}}};
        std::sort(kept.begin(), kept.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i == 0 || kept[i].first != kept[i - 1].first) {
                points.push_back({static_cast<double>(kept[i].first), kept[i].second});
            }
        }
    }
    return points;
}

}  // namespace veldrana_sim
