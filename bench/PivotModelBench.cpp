// One model tick against its trigonometry floor: the six sine/cosine and three arctangent
// evaluations that a tick computed from nothing would need, on the same arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PivotArithmetic.h"
#include "PivotModel.h"
#include "Transcendental.h"

namespace {

using pivot_arithmetic::Wide;

constexpr int kScheduleLength = 1 << 16;

// A run in which every branch occurs: moving and resting ticks, starts and releases of both
// inner towers, folds, wraps past 360 (counter-clockwise) and below 0 (clockwise).
struct ScheduledTick {
    double percent;
    int direction;
};

const std::vector<ScheduledTick>& Schedule() {
    static const std::vector<ScheduledTick> schedule = [] {
        std::vector<ScheduledTick> s(kScheduleLength);
        for (int i = 0; i < kScheduleLength; ++i) {
            const bool resting = i >= 50000 && i < 60000;
            s[static_cast<std::size_t>(i)] = {resting ? 60.0 : 100.0, i < 40000 ? 1 : -1};
        }
        return s;
    }();
    return schedule;
}

void BM_ModelTick(benchmark::State& state) {
    using pivot_arithmetic::transcendental_detail::SlowPathCalls;
    const auto& schedule = Schedule();
    PivotModel model;
    model.Reset();
    const auto slowBefore = SlowPathCalls();
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == schedule.size()) {
            i = 0;
            model = PivotModel{};
        }
        PivotGeometry g = model.Tick(schedule[i].percent, schedule[i].direction);
        benchmark::DoNotOptimize(g);
        ++i;
    }
    // How often a sine, cosine or arctangent needed its slow exact path.
    state.counters["slow_paths"] = static_cast<double>(SlowPathCalls() - slowBefore);
}
BENCHMARK(BM_ModelTick);

// The arguments of the nine evaluations of every scheduled tick.
struct TrigArguments {
    Wide endRadians, middleRadians, firstRadians;
    Wide span3Slope, span2Slope, span1Slope;
};

const std::vector<TrigArguments>& RecordedArguments() {
    static const std::vector<TrigArguments> recorded = [] {
        using pivot_arithmetic::ToRadians;
        std::vector<TrigArguments> args;
        args.reserve(kScheduleLength);
        PivotModel model;
        model.Reset();
        for (const ScheduledTick& tick : Schedule()) {
            const double middleBefore = model.MiddleTowerAngle;
            const double firstBefore = model.FirstTowerAngle;
            const PivotGeometry g = model.Tick(tick.percent, tick.direction);
            auto slope = [](PivotPoint from, PivotPoint to) {
                return (static_cast<Wide>(to.Y) - from.Y) / (static_cast<Wide>(to.X) - from.X);
            };
            args.push_back({ToRadians(model.EndTowerAngle), ToRadians(middleBefore),
                            ToRadians(firstBefore), slope(g.MiddleTower, g.EndTower),
                            slope(g.FirstTower, g.MiddleTower), slope(g.Centre, g.FirstTower)});
        }
        return args;
    }();
    return recorded;
}

void BM_TrigonometryFloor(benchmark::State& state) {
    const auto& args = RecordedArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == args.size()) {
            i = 0;
        }
        const TrigArguments& a = args[i++];
        using pivot_arithmetic::Atan;
        using pivot_arithmetic::Cos;
        using pivot_arithmetic::Sin;
        Wide values[9] = {Cos(a.endRadians),    Sin(a.endRadians),   Cos(a.middleRadians),
                          Sin(a.middleRadians), Cos(a.firstRadians), Sin(a.firstRadians),
                          Atan(a.span3Slope),   Atan(a.span2Slope),  Atan(a.span1Slope)};
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_TrigonometryFloor);

}  // namespace

int main(int argc, char** argv) {
    // Which arithmetic this build of the model uses, in the benchmark's header.
    benchmark::AddCustomContext("model arithmetic", pivot_arithmetic::kFormName);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
