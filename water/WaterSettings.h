#pragma once

#include <optional>
#include <string>
#include <string_view>

// The machine in metres and its sprinklers: what the model itself leaves open.
namespace water {

// How a sprinkler's depth rate falls from its centre to its wetted radius w.
enum class Pattern {
    Elliptical,  // proportional to sqrt(1 - (d/w)^2)
    Triangular,  // proportional to 1 - d/w
};

inline constexpr double kDefaultSpanLength = 50;   // m
inline constexpr double kDefaultEndSpeed = 3;      // m/min of the end tower at percent 100
inline constexpr double kDefaultFlow = 150;        // m³/h
inline constexpr double kDefaultSpacing = 3;       // m between sprinklers
inline constexpr double kDefaultWettedRadius = 8;  // m
inline constexpr double kDefaultCellSize = 1;      // m

// A part-circle gun on the overhang tip, as corner fields and neighbours' boundaries need: it
// throws over the half circle that faces away from the pivot, so it wets only beyond the tip's
// circle, with the sprinklers' pattern over its throw.
struct EndGun {
    double throwRadius = 0;  // m
    double flow = 0;         // m³/h, added to the system's while the gun is on
};
inline constexpr double kEndGunArcDegrees = 180;

struct WaterSettings {
    double spanLength = kDefaultSpanLength;
    // One or the other fixes the length of a tick; neither given means kDefaultEndSpeed.
    std::optional<double> endSpeed;      // m/min at percent 100
    std::optional<double> cycleSeconds;  // length of one percent-timer cycle
    double flow = kDefaultFlow;
    double sprinklerSpacing = kDefaultSpacing;
    double wettedRadius = kDefaultWettedRadius;
    Pattern pattern = Pattern::Elliptical;
    double cellSize = kDefaultCellSize;
    std::optional<EndGun> endGun;
};

// The farthest any water is thrown from where it leaves the machine: what the grid must hold
// beyond the machine's reach.
inline double FarthestThrow(const WaterSettings& settings) {
    return settings.endGun && settings.endGun->throwRadius > settings.wettedRadius
               ? settings.endGun->throwRadius
               : settings.wettedRadius;
}

// What a real centre-pivot machine can be. Beyond these the figures describe no field, and the
// grid or the run grows without end.
struct Bounds {
    double least;
    double most;
    std::string_view why;  // one clause, for --help and for the message that refuses a value
};
inline constexpr Bounds kSpanLengthBounds{20, 80, "real spans are about 35 to 70 m long"};
inline constexpr Bounds kEndSpeedBounds{0.5, 10, "end towers run at about 1 to 6 m/min"};
inline constexpr Bounds kCycleSecondsBounds{
    10, 3600,
    "field timers cycle in 30 s to a few minutes, the model's own cycle lasts 874 s at the "
    "defaults"};
inline constexpr Bounds kFlowBounds{1, 2000, "pivots pump about 20 to 1000 m3/h"};
inline constexpr Bounds kSpacingBounds{
    1, 30, "spray heads stand 1.5 to 3 m apart, impact sprinklers up to about 15 m"};
inline constexpr Bounds kWettedRadiusBounds{
    1, 40, "spray heads throw 2 to 10 m, impact sprinklers up to 25 m, end guns up to 40 m"};
inline constexpr Bounds kGunThrowBounds{
    5, 60, "end guns throw about 20 to 45 m, booster-driven big guns up to 60 m"};
inline constexpr Bounds kGunFlowBounds{1, 500, "end guns pump about 10 to 150 m3/h"};
inline constexpr Bounds kCellSizeBounds{
    0.1, 10,
    "catch cans stand 1 to 3 m apart: finer cells move the figures by a point at most, coarser "
    "ones hide the stripes"};
inline constexpr Bounds kTurnsBounds{
    1, 10, "later turns lay the first turn's water again, each at the cost of the first"};

// Cells per wetted radius: more than this costs time and shows nothing new (each sprinkler
// spreads over some 3.14 x 20^2 cells); fewer than the least smooths the stripes and the rim
// away, and the figures say so.
inline constexpr double kMostCellsPerWettedRadius = 20;
inline constexpr double kLeastCellsPerWettedRadius = 4;

// A ratio of two settings against its bound: written exactly at the bound in decimal (3.112 m
// over 0.1556 m is 20) it may come out a few units in the last place beyond it in binary, so
// a ratio within one part in 10^9 of a bound counts as on it.
inline constexpr double kRatioTolerance = 1e-9;
inline double CellsPerWettedRadius(const WaterSettings& settings) {
    return settings.wettedRadius / settings.cellSize;
}

// Empty when `value` lies within `bounds`, else what was expected: "expected a number from 20 to
// 80 (real spans ...)".
std::string OutsideBounds(const Bounds& bounds, double value);

// True when the cells are too coarse for the wetted radius to trust the uniformity.
inline bool CoarseCells(const WaterSettings& settings) {
    return CellsPerWettedRadius(settings) < kLeastCellsPerWettedRadius * (1 - kRatioTolerance);
}

// The largest grid, in cells along a side: a finer one would not fit in memory.
inline constexpr int kMaxGridCells = 4000;

// Empty when the settings can be run, else a one-line reason naming the setting by its
// veldrana-sim option.
std::string CheckSettings(const WaterSettings& settings);

}  // namespace water
