// Shows the real main window, switches the machine on once the window is on screen, lets it
// run for the given seconds and reports the tick rate reached and the CPU the program used
// meanwhile. Run it in a real X server through bench/window-rate.sh, which watches that the
// window stays on screen and measures the X server's CPU over the same run: this program
// prints "running" when the machine starts and "stopped" when it stops.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "RateReport.h"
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
    // Time for the window to appear and settle before the machine starts.
    constexpr int kSettleMilliseconds = 1000;

    TForm1 form;
    form.show();

    double cpuBefore = 0;
    std::chrono::steady_clock::time_point wallBefore;
    double cpu = 0;
    double wall = 0;
    QTimer::singleShot(kSettleMilliseconds, &form, [&] {
        cpuBefore = CpuSeconds();
        wallBefore = std::chrono::steady_clock::now();
        form.Runner().Button1Click();
        std::printf("running\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(kSettleMilliseconds + static_cast<int>(seconds * 1000), &form, [&] {
        form.Runner().Button2Click();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        cpu = CpuSeconds() - cpuBefore;
        std::printf("stopped\n");
        std::fflush(stdout);
        application.quit();
    });
    application.exec();
    if (wall <= 0) {
        std::fprintf(stderr, "the window closed before the run ended\n");
        return 1;
    }

    return ReportRate(form.Model(), wall, cpu);
}
