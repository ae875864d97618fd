#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "FramePacer.h"

// A periodic timer whose ticks arrive through the event loop, switched by one flag, paced
// to the display: it wakes once a display frame, runs the ticks that fell due since the last
// wake-up (fired, once per tick, in order), then asks for one paint of what they changed
// (frame). Switching it on while it is on changes nothing (the rhythm of the ticks is kept);
// switching it on from off starts a fresh interval. It is created switched on.
class MessageTimer : public QObject {
    Q_OBJECT

  public:
    explicit MessageTimer(QObject* parent = nullptr);

    bool Enabled() const { return pacer_.Ticking(); }
    void SetEnabled(bool enabled);
    int Interval() const;
    // Milliseconds until the next tick, -1 while switched off.
    int RemainingTime() const;
    void SetInterval(int milliseconds);
    // The display's refresh rate, frames a second (0 when unknown).
    void SetRefreshRate(double rate);

    // Something shown changed outside a tick: frame comes at the next display frame.
    void Changed();
    // frame now, if anything waits to be shown.
    void PaintNow();

  signals:
    void fired();
    void frame();

  private:
    FramePacer::Time Now() const;
    void Wake();
    // Sets the wake-up for when the pacer next has work.
    void Arm();

    FramePacer pacer_;
    QElapsedTimer clock_;
    QTimer wake_;
};
