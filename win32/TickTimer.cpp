#include "TickTimer.h"

#include <system_error>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

TickTimer::TickTimer(HWND window, UINT message, int intervalMilliseconds)
    : window_(window), message_(message), intervalMilliseconds_(intervalMilliseconds) {
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                    TIMER_ALL_ACCESS);
    if (!timer_) {
        // Windows before 10 (1803) has no high-resolution timers: the system tick it is.
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    quit_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!timer_ || !quit_) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "cannot create the tick timer");
    }
    thread_ = std::thread(&TickTimer::Run, this);
}

TickTimer::~TickTimer() {
    SetEvent(quit_);
    thread_.join();
    CancelWaitableTimer(timer_);
    CloseHandle(timer_);
    CloseHandle(quit_);
}

void TickTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;  // a running timer keeps its rhythm
    }
    enabled_ = enabled;
    ++generation_;
    if (enabled) {
        // Relative due time, in units of 100 ns: the first tick one interval from now.
        LARGE_INTEGER due;
        due.QuadPart = -10'000LL * intervalMilliseconds_;
        SetWaitableTimerEx(timer_, &due, intervalMilliseconds_, nullptr, nullptr, nullptr, 0);
    } else {
        CancelWaitableTimer(timer_);
    }
}

bool TickTimer::Accept(WPARAM wParam) {
    posted_ = false;
    return enabled_ && wParam == generation_.load();
}

void TickTimer::Run() {
    const HANDLE handles[] = {quit_, timer_};
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        if (!posted_.exchange(true) && !PostMessageW(window_, message_, generation_.load(), 0)) {
            posted_ = false;  // the queue is full: try again next period
        }
    }
}
