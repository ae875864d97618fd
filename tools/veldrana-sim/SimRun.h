#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "PanelRule.h"
#include "PivotGeometry.h"
#include "PivotModel.h"
#include "SimOptions.h"

namespace veldrana_sim {

// Runs the window's timer event `options.ticks` times on a model as the window creates it,
// and hands the state after each event, with the geometry it returned, to `afterTick`; an
// `afterTick` that returns bool ends the run early by returning false.
// The changes are made just before the event of their tick, as an operator would between
// two ticks: the percent text is read by that very event, the direction only at its end.
// The panel's rule acts after each tick: a reversal moves the next tick back; a stop ends the
// run with the tick that reached the angle. `onPanel` hears each of its acts, before
// `afterTick` hears the tick.
struct IgnorePanel {
    void operator()(std::int64_t, const PanelRule::Decision&) const {}
};
template <typename AfterTick, typename OnPanel = IgnorePanel>
void RunTicks(const SimOptions& options, AfterTick&& afterTick, const OnPanel& onPanel = {}) {
    PivotModel model;
    model.Reset();
    double percent = options.percent;           // the text in the box, read
    std::int32_t selected = options.direction;  // the selected radio button
    PanelRule panel(options.panel, model.EndTowerAngle);
    auto change = options.changes.begin();
    const auto noMoreChanges = options.changes.end();
    for (std::int64_t tick = 1; tick <= options.ticks; ++tick) {
        for (; change != noMoreChanges && change->tick == tick; ++change) {
            if (change->kind == Change::Kind::Percent) {
                percent = change->percent;
            } else {
                selected = change->direction;
            }
        }
        const PivotGeometry geometry = model.Tick(percent, selected);
        const PanelRule::Decision decision = panel.Apply(model, selected);
        if (decision.action != PanelRule::Action::None) {
            onPanel(tick, decision);
        }
        const bool stops = decision.action == PanelRule::Action::Stop;
        if constexpr (std::is_same_v<decltype(afterTick(tick, model, geometry)), bool>) {
            if (!afterTick(tick, static_cast<const PivotModel&>(model), geometry) || stops) {
                return;
            }
        } else {
            afterTick(tick, static_cast<const PivotModel&>(model), geometry);
            if (stops) {
                return;
            }
        }
    }
}

// The ticks that are written: the multiples of `every` from `from` up to `last`.
class WrittenTicks {
  public:
    WrittenTicks(std::int64_t from, std::int64_t every, std::int64_t last) : every_(every) {
        // Written without a sum that could overflow for huge arguments.
        const std::int64_t toFirst = (every - from % every) % every;
        if (from <= last && toFirst <= last - from) {
            first_ = from + toFirst;
            last_ = last - last % every;
            next_ = first_;
        }
    }

    bool Any() const { return first_ != kNever; }
    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }

    // Called once per tick, in order: whether this tick is written.
    bool Take(std::int64_t tick) {
        if (tick != next_) {
            return false;
        }
        next_ = next_ <= last_ - every_ ? next_ + every_ : kNever;
        return true;
    }

  private:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    std::int64_t every_;
    std::int64_t first_ = kNever;
    std::int64_t last_ = kNever;
    std::int64_t next_ = kNever;
};

}  // namespace veldrana_sim
