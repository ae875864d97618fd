#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "DepthGrid.h"
#include "PivotGeometry.h"
#include "WaterSettings.h"

namespace water {

// One sprinkler of the ideal package, placed by where it sits on the straight machine.
struct Sprinkler {
    double radius = 0;  // m from the centre on the straight machine
    int span = 0;       // 0 centre-first tower, 1 first-middle, 2 middle-end, 3 end-tip
    double along = 0;   // fraction of the way along that span
    double flow = 0;    // m³/s
};

// Sprinklers every `sprinklerSpacing` m, the outermost half a spacing inside the overhang
// tip, each with a flow in proportion to its radius: each waters a ring one spacing wide,
// and the rings tile the circle, so a machine turning steadily would irrigate evenly.
std::vector<Sprinkler> SprinklerPackage(const WaterSettings& settings);

// Water on the field from the machine's positions, tick by tick. Every tick lasts
// `tickSeconds` and waters at the points it is given; sprinklers sit on the straight spans
// between the centre, the towers and the tip. A span that did not move adds time, not
// work: its sprinklers' water is spread once, when the span moves on or the run ends.
class WaterAccumulator {
  public:
    // `reach`: the farthest any point of the machine comes from the centre, in spans.
    WaterAccumulator(const WaterSettings& settings, double tickSeconds, double reach);

    // One tick with the machine at `g` (plane units: spans), the end gun on or off.
    void Add(const PivotGeometry& g, bool gunOn = false);
    // Spreads the water still waiting; call once after the last tick.
    void Finish();

    const DepthGrid& Grid() const { return grid_; }
    DepthGrid TakeGrid() { return std::move(grid_); }
    std::int64_t Ticks() const { return ticks_; }
    // Flow times time, the end gun's included: what the grid must hold after Finish.
    double AppliedVolume() const;
    std::int64_t GunTicks() const { return gunTicks_; }
    double GunVolume() const;
    const std::vector<Sprinkler>& Sprinklers() const { return sprinklers_; }

  private:
    struct Span {
        PivotPoint from, to;
        std::int64_t waiting = 0;  // ticks since it last moved
        std::vector<std::size_t> sprinklers;
    };
    void Spread(const Span& span);
    void SpreadGun();

    WaterSettings settings_;
    double tickSeconds_;
    std::vector<Sprinkler> sprinklers_;
    std::array<Span, 4> spans_;
    DepthGrid grid_;
    PatternSpreader spreader_;
    std::int64_t ticks_ = 0;
    // The gun waits as a span does, while the tip stands and the gun stays on.
    PatternSpreader gunSpreader_;
    PivotPoint gunAt_;
    std::int64_t gunWaiting_ = 0;
    std::int64_t gunTicks_ = 0;
};

}  // namespace water
