// One turn of the end tower laid on the field at the defaults, as `veldrana-sim --water-map`
// computes it before drawing: the model's run, the depth grid and every figure. A low
// percent timer runs ten times the ticks of percent 100 but hardly more machine positions.
#include <benchmark/benchmark.h>

#include "WaterRun.h"

namespace {

void BM_WaterTurn(benchmark::State& state) {
    water::WaterRunSettings settings;
    settings.percent = static_cast<double>(state.range(0));
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const water::WaterResult result = water::RunWater(settings);
        ticks = result.figures.ticks;
        benchmark::DoNotOptimize(result.figures.fieldCu);
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_WaterTurn)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
