#pragma once

#include <QObject>
#include <QTimer>

// A periodic timer whose ticks arrive through the event loop, switched by one flag.
// Switching it on while it is on changes nothing (the rhythm of the ticks is kept);
// switching it on from off starts a fresh interval. It is created switched on.
class MessageTimer : public QObject {
    Q_OBJECT

  public:
    explicit MessageTimer(QObject* parent = nullptr);

    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }
    // Milliseconds until the next tick, -1 while switched off.
    int RemainingTime() const { return timer_.remainingTime(); }
    void SetInterval(int milliseconds);

  signals:
    void fired();

  private:
    QTimer timer_;
};
