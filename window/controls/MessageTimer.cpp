/*
 * Drives a FramePacer from one elapsed-time clock and one single-shot timer. Switching, interval
 * changes, Changed and PaintNow update the pacer, then call Arm, which sets the timer for the
 * pacer's next work. The timeout runs Wake, which passes the pacer callbacks that emit fired and
 * frame, then arms again.
 */
#include "MessageTimer.h"

#include <algorithm>
#include <chrono>

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kFirstInterval{1000};

}  // namespace

MessageTimer::MessageTimer(QObject* parent)
    : QObject(parent), pacer_(kFirstInterval, FramePacer::FrameOf(0)) {
    // The clock must be running before SetEnabled below reads it through Now.
    clock_.start();
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, &MessageTimer::Wake);
    SetEnabled(true);
}

FramePacer::Time MessageTimer::Now() const {
    return FramePacer::Time(clock_.nsecsElapsed());
}

void MessageTimer::SetEnabled(bool enabled) {
    pacer_.SetTicking(enabled, Now());
    Arm();
}

int MessageTimer::Interval() const {
    return static_cast<int>(
        std::chrono::duration_cast<milliseconds>(pacer_.TickInterval()).count());
}

int MessageTimer::RemainingTime() const {
    const auto next = pacer_.NextTick();
    if (!next) {
        return -1;
    }
    // Rounded up, so 0.2 ms left reads as 1; an overdue tick gives 0, never the -1 of a stopped
    // timer.
    const auto left = std::chrono::ceil<milliseconds>(*next - Now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

void MessageTimer::SetInterval(int milliseconds) {
    pacer_.SetTickInterval(std::chrono::milliseconds(milliseconds), Now());
    Arm();
}

void MessageTimer::SetRefreshRate(double rate) {
    pacer_.SetFrameInterval(FramePacer::FrameOf(rate));
}

void MessageTimer::Changed() {
    pacer_.Changed();
    Arm();
}

void MessageTimer::PaintNow() {
    pacer_.PaintNow(Now(), [this] { emit frame(); });
    Arm();
}

void MessageTimer::Wake() {
    pacer_.Wake(
        Now(), [this] { emit fired(); }, [this] { emit frame(); });
    // The timer is single-shot: without this the ticks would end here.
    Arm();
}

void MessageTimer::Arm() {
    const auto next = pacer_.NextWake();
    if (!next) {
        wake_.stop();
        return;
    }
    // Whole milliseconds, rounded up: never woken before the work is due.
    const auto wait = std::chrono::ceil<milliseconds>(*next - Now()).count();
    wake_.start(static_cast<int>(std::max<decltype(wait)>(wait, 0)));
}
