// One whole timer event of the main window, offscreen: the percent text read and parsed, the
// model's tick, the relative-time text written, the sixteen chart writes, and the paint.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Unit1.h"
#include "WindowApplication.h"

namespace {

void BM_TimerEvent(benchmark::State& state) {
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.Timer1Timer();
        // What the event loop does next: the chart takes its new frame and asks for a
        // repaint of what changed, and the window paints it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_TimerEvent);

}  // namespace

int main(int argc, char* argv[]) {
    const OffscreenApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
