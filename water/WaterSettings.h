#pragma once

#include <optional>
#include <string>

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
};

// The largest grid, in cells along a side: a finer one would not fit in memory.
inline constexpr int kMaxGridCells = 4000;

// Empty when the settings can be run, else a one-line reason naming the setting by its
// veldrana-sim option.
std::string CheckSettings(const WaterSettings& settings);

}  // namespace water
