// The main window's work, offscreen: a tick (the percent text read and parsed, the model's
// tick, the relative-time text kept, the sixteen chart writes), and a tick with the display
// frame that shows it (Edit5's text set, the chart's changes taken, the paint).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Unit1.h"
#include "WindowApplication.h"

namespace {

// The main window shown, its first paint done.
struct ShownForm : TForm1 {
    ShownForm() {
        show();
        QCoreApplication::processEvents();
    }
};

void BM_Tick(benchmark::State& state) {
    ShownForm form;
    for (auto _ : state) {
        form.Runner().Timer1Timer();
    }
    form.Runner().PaintNow();
}
BENCHMARK(BM_Tick);

void BM_TickAndFrame(benchmark::State& state) {
    ShownForm form;
    for (auto _ : state) {
        form.Runner().Timer1Timer();
        // The frame: Edit5 and the chart take the tick's state and ask for a repaint of what
        // changed, and the window paints it.
        form.Runner().PaintNow();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_TickAndFrame);

}  // namespace

int main(int argc, char* argv[]) {
    const OffscreenApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
