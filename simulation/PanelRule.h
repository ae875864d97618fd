#pragma once

#include <cstdint>
#include <optional>

#include "PivotModel.h"

// The panel's end-of-travel settings and the rule that applies them between two ticks: the
// model's step knows nothing of them, as a machine's drive knows nothing of the panel's
// switches. The tick run, the water run and any front-end use this one rule.
//
// Angles are in true degrees, counter-clockwise from the machine's start (the +x axis), as a
// field's angle is read: 90 is a quarter of the field, whatever the model's own degrees (360
// of which fall 0.18 true degrees short of a full turn).
struct PanelSettings {
    // Auto-reverse: the sector swept is the one counter-clockwise from `reverseFrom` to
    // `reverseTo`; travelling counter-clockwise the machine reverses at `reverseTo`,
    // travelling clockwise at `reverseFrom`. Outside the sector it travels on until it
    // reaches the edge ahead of it on the far side.
    std::optional<double> reverseFrom, reverseTo;
    // The machine stops where it reaches this angle, from either side.
    std::optional<double> stopAt;

    static PanelSettings ReversingAt(double from, double to) { return {from, to, {}}; }
    static PanelSettings StoppingAt(double at) { return {{}, {}, at}; }

    bool Reverses() const { return reverseFrom.has_value(); }
    bool Any() const { return Reverses() || stopAt.has_value(); }
};

// The narrowest sector the panel takes, in true degrees: 2.6 m of arc at a 150-m end tower,
// a few of its steps. A narrower one irrigates no field, and an auto-reverse in it turns the
// machine back at nearly every step.
inline constexpr double kLeastSectorDegrees = 1;
// The degrees counter-clockwise from `from` to `to` (true degrees; 0 and 360 are one place,
// and the same place twice is no sector).
double SectorDegrees(double from, double to);

// Model degrees of an angle in true degrees: the model's 3.14 stands for pi. 0 and 360 are
// the same place; the model reaches true angles past 359.82 only by its wrap to 0.
double ModelDegrees(double trueDegrees);
// True degrees of a model angle.
double TrueDegrees(double modelDegrees);

class PanelRule {
  public:
    enum class Action { None, Reverse, Stop };
    struct Decision {
        Action action = Action::None;
        std::int32_t direction = 0;  // for Reverse: the direction the machine takes now
    };

    // `endTowerAngle`: the end tower's model angle before the first tick.
    PanelRule(const PanelSettings& settings, double endTowerAngle);

    // After a tick, given the end tower's new model angle: what the panel does before the next
    // one. A reversal takes effect at once: the next tick moves the other way.
    Decision After(double endTowerAngle);
    // The same after a tick of `model`, acted on: a reversal selects the other direction (the
    // operator's `selected`) and stores it in the model at once, as the panel's relay does.
    // A stop is left to the caller, which ends its run.
    Decision Apply(PivotModel& model, std::int32_t& selected);

  private:
    // Model degrees of the edges, where a true angle past 359.82 lies beyond 360.
    std::optional<double> from_, to_, stop_;
    double last_;
};
