// Shows the real main window with the machine switched on for a while and reports the tick
// rate it reached and the CPU share the process used. Run it in a real X server
// (bench/window-rate.sh starts one). The ticks are counted from the model's own state.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TicksFromModel.h"
#include "Unit1.h"
#include "WindowApplication.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char* argv[]) {
    PrepareWindowEnvironment();
    QApplication application(argc, argv);
    PrepareWindowApplication(application);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;

    TForm1 form;
    form.show();
    // Let the window appear and settle before measuring.
    QTimer::singleShot(500, &application, &QApplication::quit);
    application.exec();

    const double cpuBefore = CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    form.Button1Click();
    QTimer::singleShot(static_cast<int>(seconds * 1000), &application, &QApplication::quit);
    application.exec();
    form.Button2Click();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = CpuSeconds() - cpuBefore;

    const long ticks = TicksFromModel(form.Model());
    if (ticks < 0) {
        std::fprintf(stderr, "run too long to count from the end tower's angle\n");
        return 1;
    }
    std::printf("ticks: %ld in %.2f s: %.1f ticks/s (requested 200)\n", ticks, wall, ticks / wall);
    std::printf("CPU: %.2f s: %.1f %% of one core\n", cpu, 100 * cpu / wall);
    return 0;
}
