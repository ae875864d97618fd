#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DepthGrid.h"
#include "MachineFacts.h"
#include "PanelRule.h"
#include "PivotConstants.h"
#include "WaterSettings.h"

namespace water {

// The part of the field a run irrigates: counter-clockwise from `from` to `to`, in true degrees,
// or the whole circle.
class Sector {
  public:
    Sector() = default;  // the whole circle
    Sector(double from, double to);

    bool Whole() const { return whole_; }
    double From() const { return from_; }
    double To() const { return to_; }
    double Degrees() const { return degrees_; }
    double Share() const { return degrees_ / 360; }  // of the circle's area
    // Whether the point (from the pivot, in any unit) lies in the sector, its edges included.
    bool Contains(double x, double y) const;
    // Whether a grid cell, its centre at the point, counts as the sector's: its centre lies in
    // the sector, a centre on an edge counted in. The cells' centres lie on the diagonals, and
    // an edge's rounded direction would put one of them on either side by the last bit.
    bool HoldsCentre(double x, double y) const;
    bool ContainsDegrees(double degrees) const;

  private:
    bool whole_ = true;
    double from_ = 0, to_ = 360, degrees_ = 360;
    double fromX_ = 1, fromY_ = 0, toX_ = 1, toY_ = 0;  // unit vectors along the edges
};

struct WaterRunSettings {
    WaterSettings machine;
    double percent = 100;
    std::int32_t direction = pivot_constants::kCounterClockwise;  // or kClockwise
    std::int64_t turns = 1;  // whole turns of the end tower; with an auto-reverse, sweeps
    PanelSettings panel;
    // Where the end gun, if the machine has one, is on: while the overhang tip is in one of
    // these sectors, or throughout when there are none.
    std::vector<Sector> endGunOn;
};

// The sector the run's panel settings sweep: the auto-reverse's, or from the start to the stop
// in the direction of travel; the whole circle without either.
Sector SectorOf(const WaterRunSettings& settings);

// The arcs two sectors share, each from a true angle counter-clockwise over some degrees: two
// where each holds an end of the other.
struct Arc {
    double from = 0, degrees = 0;
};
std::vector<Arc> SharedArcs(const Sector& a, const Sector& b);
// Degrees two sectors share.
double OverlapDegrees(const Sector& a, const Sector& b);

// Whether the end gun is on with the machine at a place: the overhang tip in one of its
// sectors, and in the sector the run irrigates (past a reversal or a stop, by the step it takes
// to reach it, the gun stays off, as the band's area ends there).
class GunSwitch {
  public:
    explicit GunSwitch(const WaterRunSettings& settings);
    bool On(const PivotGeometry& g) const;
    // Whether a cell, its centre at the point, lies where the gun is on (as
    // `Sector::HoldsCentre` counts it): the band's cells are read there.
    bool Covers(double x, double y) const;

  private:
    bool gun_;
    Sector swept_;
    std::vector<Sector> on_;
};

// Empty when the run can be made, else a one-line reason.
std::string CheckRun(const WaterRunSettings& settings);

// A sector narrower than the water laid across it at the overhang tip: the sprinklers wet a
// wetted diameter across, the end gun twice its throw (the width of its half circle). Most of
// the water meant for such a sector falls outside it, and its depths, capacity and uniformity
// describe no field, so the run is refused.
struct NarrowSector {
    enum class Setting {
        Irrigated,  // the sector the run sweeps, or lays to its stop
        GunOn,      // one of the sectors where the end gun is on
        Gun,        // the end gun, on all the way over a sector irrigated
    };
    Setting setting = Setting::Irrigated;
    Sector sector;            // the sector irrigated, or the gun's (GunOn)
    double degrees = 0;       // its width; the gun's, within the sector irrigated
    double leastDegrees = 0;  // the width of the water across it, in degrees at the tip
    double wetWidth = 0;      // m: that width along the tip's circle
    double tipRadius = 0;     // m
};
// The first sector of the run narrower than the water laid across it, or none. `CheckRun` must
// pass.
std::optional<NarrowSector> NarrowSectorOf(const WaterRunSettings& settings);

// Cans on a circle about the pivot, every metre of arc.
struct CanCircle {
    double radius = 0;  // m
    std::size_t cans = 0;
    double cu = 0;  // Christiansen, %
    double du = 0;  // low quarter, %
};

// Cans on a radial line, every kRadialCanSpacing m from the pivot out to one wetted
// radius inside the tip's circle.
struct RadialLine {
    double degrees = 0;  // direction of the line, true degrees counter-clockwise from +x
    std::size_t cans = 0;
    double cu = 0;  // Heermann and Hein, %
};
inline constexpr double kRadialCanSpacing = 3;  // m
inline constexpr double kArcCanSpacing = 1;     // m
inline constexpr std::array<double, 4> kRadialLineDegrees = {45, 135, 225, 315};
// The same test on a line every degree: four lines may all fall between the stripes.
inline constexpr int kManyRadialLines = 360;

// Heermann and Hein's CU over many radial lines.
struct LineSpread {
    std::size_t lines = 0;
    double mean = 0;  // %
    double lowest = 0, lowestDegrees = 0;
    double highest = 0, highestDegrees = 0;
};

// Cans along an edge of the sector, every kRadialCanSpacing m out to one wetted radius inside
// the tip's circle: where the machine reverses, or starts and stops.
struct EdgeDepth {
    double degrees = 0;  // true degrees
    double mean = 0;     // mm
    double highest = 0;  // mm
    double lowest = 0;   // mm
};

// The end gun's band: beyond the tip's circle, out to the gun's throw, where the gun is on.
struct GunFigures {
    std::vector<Arc> arcs;              // where the gun is on, within the sector irrigated
    double onDegrees = 0;               // their degrees
    double inner = 0, outer = 0;        // m: the band's radii
    double area = 0;                    // m²
    std::int64_t ticks = 0;             // with the gun on
    double hoursOnPerTurn = 0;          // or per sweep
    double volume = 0;                  // m³ the gun pumped
    double grossDepth = 0;              // mm: volume / area
    double meanDepth = 0;               // mm: the band's cells, the gun's and the sprinklers' water
    double cu = 0;                      // Christiansen, %, of those cells
    double meanRate = 0, peakRate = 0;  // mm/h under the gun's half circle
};

struct WaterFigures {
    Timing timing;
    Sector sector;
    std::vector<EdgeDepth> edges;  // none for the whole circle
    double sectorMean = 0;         // mm: mean depth of the sector's cells out to the edges' cans
    int movingTicksPerCycle = 0;
    std::int64_t ticks = 0;           // from the first tick to the one that ends the last turn
    double hoursPerTurn = 0;          // or per sweep of the sector
    double hoursPerTurnAt100 = 0;     // the same number of turns at percent 100
    double tipRadius = 0;             // m
    double area = 0;                  // m², the circle (or sector) the overhang tip sweeps
    double appliedVolume = 0;         // m³: flow x time
    double gridVolume = 0;            // m³ on the grid
    double grossDepth = 0;            // mm: flow x time / area
    double meanDepth = 0;             // mm: mean of the cells inside the tip's circle
    double grossDepthAt100 = 0;       // mm, the same number of turns at percent 100
    double ruleDepth = 0;             // mm: grossDepthAt100 x 100 / percent
    std::array<CanCircle, 3> towers;  // first, middle, end tower's radius
    std::vector<RadialLine> radialLines;
    LineSpread manyLines;      // kManyRadialLines lines, the first at 0 degrees
    double fieldCu = 0;        // cells one wetted radius or more inside the tip's circle
    double cycleDistance = 0;  // m the end tower moves in one percent-timer cycle
    double cycleOverWetted = 0;
    bool endTowerStops = true;  // false: it moves on every tick, and leaves no spokes
    std::size_t sprinklers = 0;
    double innerSprinkler = 0, outerSprinkler = 0;  // m from the centre
    std::optional<GunFigures> gun;
};

struct WaterResult {
    WaterFigures figures;
    DepthGrid grid;
};

// Runs the model as the window does, from its start until the end tower has made the given
// turns, and lays the water of every tick on the grid. `CheckRun` must pass. `progress`, if
// given, hears after every tick the share of the run done, from 0 to 1.
WaterResult RunWater(const WaterRunSettings& settings,
                     const std::function<void(double)>& progress = {});

// The time per turn and the gross depth at another percent timer, from the model's ticks
// alone: the depth is flow x time / area, as RunWater works it out, so no water is laid.
struct TurnAtPercent {
    double percent = 0;
    std::int64_t ticks = 0;
    double hoursPerTurn = 0;
    double grossDepth = 0;     // mm
    double gunGrossDepth = 0;  // mm over the end gun's band, when there is one
};
TurnAtPercent TurnAt(const WaterRunSettings& settings, double percent);

// Cans on circles about the pivot every kProfileStep m, out to `outer`, each with cans every
// kArcCanSpacing m of arc: the depth along travel against the radius. Where the circle's mean
// depth is below `traceMm`, a trace beyond the tip, its CU is none (NaN): there a few drops
// decide it, and it falls below zero.
struct ProfileRow {
    double radius = 0;                         // m
    double mean = 0, lowest = 0, highest = 0;  // mm
    double cu = 0;                             // Christiansen, %; NaN for a trace
};
inline constexpr double kProfileStep = 1;  // m
std::vector<ProfileRow> RadialProfile(const DepthGrid& grid, double outer, double traceMm,
                                      const Sector& sector = {});
// The trace: this share of the run's mean gross depth.
inline constexpr double kTraceShare = 0.01;

// Christiansen CU of the cells whose centres lie between two radii (m), every cell
// weighing its area.
double AreaWeightedCu(const DepthGrid& grid, double inner, double outer, const Sector& sector = {});
// Mean depth (m) of those cells.
double MeanDepth(const DepthGrid& grid, double inner, double outer, const Sector& sector = {});

}  // namespace water
