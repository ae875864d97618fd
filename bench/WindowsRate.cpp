// Shows the real Windows main window, switches the machine on once the window is on screen,
// lets it run for the given seconds and reports the tick rate reached and the CPU the program
// used meanwhile. Run it under Wine through bench/windows-rate.sh, which watches that the
// window stays on screen and measures the X server's and the Wine server's CPU over the same
// run: this program prints "running" when the machine starts and "stopped" when it stops.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "RateReport.h"
#include "Unit1.h"

namespace {

double CpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) *
               1e-7;
    };
    return seconds(kernel) + seconds(user);
}

// Runs the window's message loop, as the program does, for the given time.
void RunMessages(const TForm1& form, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()) + 1,
                                  QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageW(form.Handle(), &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    TForm1 form(GetModuleHandleW(nullptr));
    form.Show(SW_SHOWNORMAL);
    RunMessages(form, 1.0);  // let the window appear and settle

    const double cpuBefore = CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    form.Runner().Button1Click();
    std::printf("running\n");
    std::fflush(stdout);
    RunMessages(form, seconds);
    form.Runner().Button2Click();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = CpuSeconds() - cpuBefore;
    std::printf("stopped\n");
    std::fflush(stdout);

    return ReportRate(form.Model(), wall, cpu);
}
