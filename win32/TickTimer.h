#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

// Timer1: a periodic wake-up handed to a window as a posted message; the window runs the ticks
// that fell due since the last one and paints once a display frame.
//
// SetTimer goes no lower than 10 ms and on Windows usually gives 15.6 ms, so a thread waits
// on a high-resolution waitable timer instead and posts one message per period. The wake-up
// itself runs when the window takes that message: on the window's thread, between two other
// messages. While a posted one waits in the queue no second one is posted, so a busy window
// skips periods instead of piling them up (its pacer catches the ticks up).
class TickTimer {
  public:
    TickTimer(HWND window, UINT message, int intervalMilliseconds);
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    bool Enabled() const { return enabled_; }
    // Switching on starts a fresh interval; setting the state it already has does nothing.
    // Window thread only.
    void SetEnabled(bool enabled);

    // To be called by the window for each message of this timer, with its wParam: whether
    // that message is a tick to run now. Ticks posted before the last switch are dropped.
    bool Accept(WPARAM wParam);

  private:
    void Run();

    HWND window_;
    UINT message_;
    int intervalMilliseconds_;
    HANDLE timer_ = nullptr;
    HANDLE quit_ = nullptr;
    bool enabled_ = false;
    std::atomic<unsigned> generation_{0};
    std::atomic<bool> posted_{false};
    std::thread thread_;
};
