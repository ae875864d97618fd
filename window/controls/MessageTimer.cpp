#include "MessageTimer.h"

MessageTimer::MessageTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &MessageTimer::fired);
    timer_.start();
}

void MessageTimer::SetEnabled(bool enabled) {
    if (enabled == timer_.isActive()) {
        return;  // QTimer::start() would restart the running interval
    }
    if (enabled) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void MessageTimer::SetInterval(int milliseconds) {
    // QTimer::setInterval restarts a running timer with the new interval.
    timer_.setInterval(milliseconds);
}
