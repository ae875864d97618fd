#pragma once

#include <chrono>
#include <functional>
#include <optional>

// The rhythm of a running window: the model ticks at its own interval, every tick in order,
// while the screen, which shows a picture only once a display frame, is painted at most once
// a frame with the state of the latest tick.
//
// It has no clock of its own: every call that needs the time is given "now", on any steady
// clock the caller keeps, so a front-end may drive it from a timer, from the display's frame
// callback or from a test's fake clock. One wake-up runs every tick that fell due since the
// last, so a front-end needs to wake only once a frame (NextWake) instead of once a tick.
class FramePacer {
  public:
    using Time = std::chrono::nanoseconds;

    FramePacer(Time tickInterval, Time frameInterval);

    // The frame of a display refreshing the given times a second; a display that tells no
    // rate (zero, negative, or an implausible one) is taken to refresh 60 times.
    static Time FrameOf(double refreshRate);

    Time TickInterval() const { return tickInterval_; }
    // A new interval starts a fresh one from now, if ticking.
    void SetTickInterval(Time interval, Time now);
    Time FrameInterval() const { return frameInterval_; }
    void SetFrameInterval(Time interval);

    bool Ticking() const { return ticking_; }
    // On from off: the first tick one interval from now. Setting the state it already has
    // changes nothing, so a running machine keeps its rhythm.
    void SetTicking(bool on, Time now);
    // When the next tick falls due, if ticking.
    std::optional<Time> NextTick() const;

    // Something on the screen changed outside a tick and waits for the next frame.
    void Changed() { changed_ = true; }
    bool HasChanges() const { return changed_; }

    // One wake-up: runs tick() for each tick due by now, oldest first, at most a frame's
    // worth; more are left to the next wake-ups, which catch up, but no more than another
    // frame's worth (older ones, which a stalled wake-up let pile up, are dropped, the rhythm
    // kept). A tick that switches ticking off drops the rest. Then paint() if something changed and
    // a frame is due. A wake-up inside a tick or a paint (a modal box's own event loop) does
    // nothing.
    void Wake(Time now, const std::function<void()>& tick, const std::function<void()>& paint);
    // Paints what changed now, whether or not a frame is due: before the window stops
    // painting for a while (a modal box, opened inside a tick), or when a caller must see the
    // latest state. Does nothing inside a paint.
    void PaintNow(Time now, const std::function<void()>& paint);
    // When Wake has work next: while ticking, at the next frame (or the next tick, if that
    // is later; ticks left over from a late wake-up wait for the next frame); while stopped with a
    // change to show, at the next frame; else never. A time already past (zero before the first
    // frame) means at once. Never while a tick or a paint runs: a modal box opened by a tick
    // would otherwise be woken over and over for work that cannot run until it closes, so the
    // caller asks again once its wake-up ends.
    std::optional<Time> NextWake() const;

    // The most ticks one wake-up runs: as many as fit in a frame, rounded up.
    int MaxTicksPerWake() const;

  private:
    void Paint(Time now, const std::function<void()>& paint);

    Time tickInterval_;
    Time frameInterval_;
    bool ticking_ = false;
    Time nextTick_{};
    bool changed_ = false;
    // The first time a frame may be painted again, once one has been: frames keep to one
    // grid, so wake-ups that come a little late still paint once a frame.
    bool framed_ = false;
    Time nextFrame_{};
    bool inTick_ = false;
    bool inPaint_ = false;
};
