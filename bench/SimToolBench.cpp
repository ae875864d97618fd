// veldrana-sim's own costs on top of the model: the tick loop of a thinned run, and the
// formatting of one CSV row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "CsvRows.h"
#include "SimOptions.h"
#include "SimRun.h"

namespace {

using veldrana_sim::CsvRows;
using veldrana_sim::RunTicks;
using veldrana_sim::SimOptions;
using veldrana_sim::WrittenTicks;

constexpr std::int64_t kTicksPerRun = 1 << 16;

// Seconds per tick, next to the model's own BM_ModelTick.
benchmark::Counter PerTick() {
    return benchmark::Counter(
        static_cast<double>(kTicksPerRun),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The model alone on the program's default run (percent timer 100, counter-clockwise): the
// floor for the program's loop below.
void BM_ModelDefaultRunTick(benchmark::State& state) {
    for (auto _ : state) {
        PivotModel model;
        model.Reset();
        for (std::int64_t tick = 0; tick < kTicksPerRun; ++tick) {
            PivotGeometry g = model.Tick(100, veldrana_sim::kCounterClockwise);
            benchmark::DoNotOptimize(g);
        }
    }
    state.counters["per_tick"] = PerTick();
}
BENCHMARK(BM_ModelDefaultRunTick);

// The program's loop for `--ticks N --every 100000`: every tick through the model and the
// selection, almost none written.
void BM_ThinnedRunTick(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    SimOptions options;
    options.ticks = kTicksPerRun;
    options.every = 100000;
    for (auto _ : state) {
        CsvRows rows(sink);
        WrittenTicks written(options.from, options.every, options.ticks);
        RunTicks(options, [&](std::int64_t tick, const PivotModel& m, const PivotGeometry& g) {
            if (written.Take(tick)) {
                rows.WriteRow(tick, m, g);
            }
        });
        benchmark::DoNotOptimize(rows.Finish());
    }
    state.counters["per_tick"] = PerTick();
    std::fclose(sink);
}
BENCHMARK(BM_ThinnedRunTick);

// The full CSV: every tick written, to /dev/null.
void BM_FullCsvTick(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    SimOptions options;
    options.ticks = kTicksPerRun;
    for (auto _ : state) {
        CsvRows rows(sink);
        RunTicks(options, [&](std::int64_t tick, const PivotModel& m, const PivotGeometry& g) {
            rows.WriteRow(tick, m, g);
        });
        benchmark::DoNotOptimize(rows.Finish());
    }
    state.counters["per_tick"] = PerTick();
    std::fclose(sink);
}
BENCHMARK(BM_FullCsvTick);

// Formatting alone: the rows of a recorded run, written again and again.
void BM_CsvRow(benchmark::State& state) {
    struct Recorded {
        std::int64_t tick;
        PivotModel model;
        PivotGeometry geometry;
    };
    std::vector<Recorded> recorded;
    SimOptions options;
    options.ticks = 4096;
    RunTicks(options, [&](std::int64_t tick, const PivotModel& m, const PivotGeometry& g) {
        recorded.push_back({tick, m, g});
    });
    std::FILE* sink = std::fopen("/dev/null", "w");
    CsvRows rows(sink);
    std::size_t i = 0;
    for (auto _ : state) {
        const Recorded& r = recorded[i];
        rows.WriteRow(r.tick, r.model, r.geometry);
        i = i + 1 == recorded.size() ? 0 : i + 1;
    }
    rows.Finish();
    std::fclose(sink);
}
BENCHMARK(BM_CsvRow);

}  // namespace
