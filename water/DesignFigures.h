#pragma once

#include <optional>

#include "WaterSettings.h"

// What an irrigation designer asks of a machine before it turns: how fast the water comes
// down under the sprinklers, how much the pump supplies a day, and how much of it the crop
// gets. None of it depends on the percent timer.
namespace water {

// The share of the gross depth that reaches the root zone.
inline constexpr double kDefaultEfficiency = 85;  // %
inline constexpr Bounds kEfficiencyBounds{
    50, 100,
    "centre pivots with spray heads reach about 75 to 95 %, and 100 is a package without "
    "losses"};
// The soil's basic intake rate, which the application rate is compared with.
inline constexpr Bounds kSoilIntakeBounds{
    1, 250, "soils take in about 1 mm/h (clay) to 50 mm/h (sand) once wet"};
// The top of the depth map's colour scale.
inline constexpr Bounds kDepthScaleBounds{
    1, 5000, "one turn lays a few to a few hundred mm; 5000 mm is more than a year's water"};

// Rows of the table of percent timers: each is a run of the model alone, up to 2.4 million
// ticks a turn at percent 0.
inline constexpr Bounds kPercentTableRowsBounds{
    1, 20, "each a run of the model, up to 2.4 million ticks a turn near percent 0"};

struct DesignSettings {
    double efficiency = kDefaultEfficiency;  // %
    std::optional<double> soilIntake;        // mm/h
    std::optional<double> depthScale;        // mm at the top of the map's colour scale
};

// The rate the package lays, its sprinklers as they stand on the straight machine (their
// spacing, the last one half a spacing inside the tip, each pattern exact): at `radius`, the
// mean across the wetted width 2 W and the peak, on the lateral.
struct PackageRate {
    double radius = 0;  // m from the pivot
    double mean = 0;    // mm/h across the wetted width
    double peak = 0;    // mm/h on the lateral
};
PackageRate PackageRateAt(const WaterSettings& settings, double radius);

// The highest rate anywhere on the lateral, read every kLateralStep m from the pivot to the tip,
// and where it is: between sprinklers the rate ripples, and near the tip it falls.
inline constexpr double kLateralStep = 0.05;  // m
struct LateralPeak {
    double radius = 0;  // m
    double rate = 0;    // mm/h
};
LateralPeak HighestOnLateral(const WaterSettings& settings);

// Where the package's rate on the lateral exceeds the soil's intake: from `radius` to
// `outerRadius`, on `areaShare` of the circle the tip sweeps (the rings of the lateral, read
// every kLateralStep m, where it does).
struct Runoff {
    bool anywhere = false;
    double radius = 0;       // m, the first place
    double outerRadius = 0;  // m, the last place
    double areaShare = 0;    // 0 to 1
};
Runoff RunoffBeyond(const WaterSettings& settings, double intake);

// The depth a rate lays on ground the machine stands still over: at the end tower, one stop of
// the percent timer's cycle decides whether water ponds.
inline double DepthInOneStop(double mmPerHour, double stopSeconds) {
    return mmPerHour * stopSeconds / 3600;
}

// The textbook's figures, for a dense line of sprinklers that stands still: the lateral's flow
// per metre (2 Q r / R^2 as the radius grows) spread over the wetted width 2 W, extended to
// the tip although the last sprinkler stands half a spacing inside it.
struct DenseLineRate {
    double radius = 0;       // m from the pivot
    double mean = 0;         // mm/h over the wetted width
    double peak = 0;         // mm/h on the lateral, under this model's pattern
    double profilePeak = 0;  // mm/h on the lateral, by the textbook's profile across it
};
DenseLineRate DenseLineRateAt(const WaterSettings& settings, double radius);

// Peak over mean across a line of sprinklers whose plan pattern is `pattern`: a plan that
// falls as sqrt(1 - (d/W)^2) sums along the line to a profile 1 - (x/W)^2 (peak 3/2 of the
// mean); a cone 1 - d/W to a peak 6/pi of the mean.
double PatternPeakOverMean(Pattern pattern);
// The same for the profile across the lateral that design texts assume: an ellipse
// (4/pi) or a triangle (2).
double ProfilePeakOverMean(Pattern pattern);

// What the flow supplies over the area the tip sweeps: the circle, or the `share` of it a part
// circle irrigates (the same flow on less land).
struct SystemCapacity {
    double mmPerDay = 0;
    double litresPerSecondPerHectare = 0;
};
SystemCapacity CapacityOf(const WaterSettings& settings, double share = 1);
// The same of a mean flow (m³/h) over an area (m²): a machine whose end gun is on part of the
// time, over the lateral's area and the gun's band.
SystemCapacity CapacityOver(double flow, double area);

// The depth that reaches the root zone.
inline double NetDepth(double grossDepth, double efficiency) {
    return grossDepth * efficiency / 100;
}

}  // namespace water
