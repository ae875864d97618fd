#pragma once

#include <cstdint>

// A tower's angle followed over whole turns: the angle plus one full turn for every wrap past
// 360 to 0, less one for every wrap below 0 to 360. A tick moves a tower by a small step, so
// a change of more than half a turn is a wrap. The model replaces a bound that is passed by
// the other one, and 0 and 360 name the same place: a step onto a bound travels nothing.
class UnwrappedAngle {
  public:
    explicit UnwrappedAngle(double start = 0) : angle_(start) {}

    // Takes the tower's angle after the next tick; returns the angle over turns.
    double Follow(double angle);
    double Value() const;

  private:
    double angle_;
    std::int64_t wraps_ = 0;
};
