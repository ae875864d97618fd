#include "FramePacer.h"

#include <algorithm>

namespace {

// Clears a flag when the scope ends, however it ends.
class BusyScope {
  public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

}  // namespace

FramePacer::Time FramePacer::FrameOf(double refreshRate) {
    constexpr double kUsualRate = 60;
    // Windows answers 0 or 1 for "the hardware's default"; no display refreshes that slowly.
    constexpr double kLowestRate = 20;
    constexpr double kHighestRate = 1000;
    const double rate =
        refreshRate >= kLowestRate && refreshRate <= kHighestRate ? refreshRate : kUsualRate;
    return std::chrono::duration_cast<Time>(std::chrono::duration<double>(1 / rate));
}

FramePacer::FramePacer(Time tickInterval, Time frameInterval)
    : tickInterval_(tickInterval), frameInterval_(frameInterval) {}

void FramePacer::SetTickInterval(Time interval, Time now) {
    tickInterval_ = interval;
    if (ticking_) {
        nextTick_ = now + interval;
    }
}

void FramePacer::SetFrameInterval(Time interval) {
    frameInterval_ = interval;
}

void FramePacer::SetTicking(bool on, Time now) {
    if (on == ticking_) {
        return;
    }
    ticking_ = on;
    if (on) {
        nextTick_ = now + tickInterval_;
    }
}

std::optional<FramePacer::Time> FramePacer::NextTick() const {
    if (!ticking_) {
        return std::nullopt;
    }
    return nextTick_;
}

int FramePacer::MaxTicksPerWake() const {
    const auto ticks = (frameInterval_ + tickInterval_ - Time(1)) / tickInterval_;
    return static_cast<int>(std::max<decltype(ticks)>(ticks, 1));
}

void FramePacer::Wake(Time now, const std::function<void()>& tick,
                      const std::function<void()>& paint) {
    if (inTick_ || inPaint_) {
        return;
    }
    if (ticking_ && now >= nextTick_) {
        const long long most = MaxTicksPerWake();
        long long due = (now - nextTick_) / tickInterval_ + 1;
        // A wake-up a little late leaves the ticks beyond a frame's worth to the next ones,
        // which catch up; what a longer stall piled up beyond one more frame is dropped, the
        // rhythm kept.
        if (due > 2 * most) {
            nextTick_ += (due - 2 * most) * tickInterval_;
            due = 2 * most;
        }
        BusyScope busy(inTick_);
        for (long long i = 0; i < std::min(due, most) && ticking_; ++i) {
            nextTick_ += tickInterval_;
            // Changed before the tick too, so that a paint inside it shows the state so far.
            changed_ = true;
            tick();
            changed_ = true;
        }
    }
    if (changed_ && (!framed_ || now >= nextFrame_)) {
        Paint(now, paint);
    }
}

void FramePacer::PaintNow(Time now, const std::function<void()>& paint) {
    if (changed_ && !inPaint_) {
        Paint(now, paint);
    }
}

void FramePacer::Paint(Time now, const std::function<void()>& paint) {
    // On the grid while frames follow each other; a fresh grid after a pause or an early paint.
    if (framed_ && now >= nextFrame_ && now - nextFrame_ < frameInterval_) {
        nextFrame_ += frameInterval_;
    } else {
        nextFrame_ = now + frameInterval_;
    }
    framed_ = true;
    changed_ = false;
    BusyScope busy(inPaint_);
    paint();
}

std::optional<FramePacer::Time> FramePacer::NextWake() const {
    if (inTick_ || inPaint_) {
        return std::nullopt;
    }
    const Time frame = framed_ ? nextFrame_ : Time::zero();
    if (ticking_) {
        return std::max(nextTick_, frame);
    }
    if (changed_) {
        return frame;
    }
    return std::nullopt;
}
