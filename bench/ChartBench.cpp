// The chart's paint of one full 650 x 650 frame of the machine, one tick's sixteen value
// writes followed by that paint or by the paint of only what the tick changed, and the
// writes alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <vector>

#include "Chart1Settings.h"
#include "ChartWidget.h"
#include "PivotChartView.h"
#include "PivotModel.h"
#include "WindowApplication.h"

namespace {

// The main window's chart before the first tick.
struct StartScene {
    ChartWidget widget;
    Chart& chart = widget.chart();
    PivotChartView view{chart};
    StartScene() {
        widget.resize(650, 650);
        ApplyChart1Settings(chart);
        view.SetUpScene();
        view.AddPerimeterCircle();
    }
};

// Geometries of a counter-clockwise run at percent timer 100, one per tick.
std::vector<PivotGeometry> RunGeometries(int ticks) {
    std::vector<PivotGeometry> out;
    PivotModel model;
    model.Reset();
    for (int i = 0; i < ticks; ++i) {
        out.push_back(model.Tick(100, 1));
    }
    return out;
}

void BM_PaintFrame(benchmark::State& state) {
    StartScene scene;
    QImage image(650, 650, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        scene.widget.Paint(painter);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PaintFrame);

// The same frame through QWidget::render, as a screenshot takes it.
void BM_RenderWidget(benchmark::State& state) {
    StartScene scene;
    QImage image(650, 650, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.widget.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_RenderWidget);

// The writes, the new frame and a paint of the whole of it.
void BM_TickWritesAndPaint(benchmark::State& state) {
    StartScene scene;
    const std::vector<PivotGeometry> run = RunGeometries(4096);
    QImage image(650, 650, QImage::Format_ARGB32_Premultiplied);
    std::size_t tick = 0;
    for (auto _ : state) {
        scene.view.ShowGeometry(run[tick]);
        tick = (tick + 1) % run.size();
        QPainter painter(&image);
        scene.widget.Paint(painter);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_TickWritesAndPaint);

// The writes, the new frame with what it changed, and a paint of only that, as the window
// repaints after a tick.
void BM_TickWritesAndChangedPaint(benchmark::State& state) {
    StartScene scene;
    const std::vector<PivotGeometry> run = RunGeometries(4096);
    QImage image(650, 650, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        scene.widget.Paint(painter);
    }
    std::size_t tick = 0;
    for (auto _ : state) {
        scene.view.ShowGeometry(run[tick]);
        tick = (tick + 1) % run.size();
        QRegion region;
        for (const ChartRect& r : scene.chart.TakeFrame()) {
            region += QRect(r.Left, r.Top, r.Width, r.Height);
        }
        QPainter painter(&image);
        painter.setClipRegion(region);
        scene.widget.PaintFrame(painter, &region);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_TickWritesAndChangedPaint);

// The sixteen writes alone: each only marks the chart for a later frame.
void BM_TickWrites(benchmark::State& state) {
    StartScene scene;
    const std::vector<PivotGeometry> run = RunGeometries(4096);
    std::size_t tick = 0;
    for (auto _ : state) {
        scene.view.ShowGeometry(run[tick]);
        tick = (tick + 1) % run.size();
    }
}
BENCHMARK(BM_TickWrites);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const OffscreenApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
