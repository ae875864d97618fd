#include "DesignFigures.h"

#include <numbers>

#include "MachineFacts.h"
#include "WaterAccumulator.h"

namespace water {

namespace {

// The lateral's flow per metre at `radius`, m³/h per m: each sprinkler's share of the flow,
// in proportion to its radius, over the spacing it stands for.
double FlowPerMetre(const WaterSettings& settings, double radius) {
    double radii = 0;
    for (const Sprinkler& s : SprinklerPackage(settings)) {
        radii += s.radius;
    }
    return settings.flow * radius / radii / settings.sprinklerSpacing;
}

}  // namespace

double PatternPeakOverMean(Pattern pattern) {
    return pattern == Pattern::Elliptical ? 1.5 : 6 / std::numbers::pi;
}

double ProfilePeakOverMean(Pattern pattern) {
    return pattern == Pattern::Elliptical ? 4 / std::numbers::pi : 2;
}

ApplicationRate ApplicationRateAt(const WaterSettings& settings, double radius) {
    ApplicationRate rate;
    rate.radius = radius;
    rate.mean = FlowPerMetre(settings, radius) / (2 * settings.wettedRadius) * 1000;
    rate.peak = rate.mean * PatternPeakOverMean(settings.pattern);
    rate.profilePeak = rate.mean * ProfilePeakOverMean(settings.pattern);
    return rate;
}

Runoff RunoffBeyond(const WaterSettings& settings, double intake) {
    const double tip = TipRadius(settings);
    // The peak grows in proportion to the radius.
    const double radius = intake / ApplicationRateAt(settings, tip).peak * tip;
    Runoff runoff;
    if (radius < tip) {
        runoff.anywhere = true;
        runoff.radius = radius;
        runoff.areaShare = 1 - (radius / tip) * (radius / tip);
    }
    return runoff;
}

SystemCapacity CapacityOf(const WaterSettings& settings) {
    const double tip = TipRadius(settings);
    const double area = std::numbers::pi * tip * tip;  // m²
    SystemCapacity capacity;
    capacity.mmPerDay = settings.flow * 24 / area * 1000;
    capacity.litresPerSecondPerHectare = settings.flow / 3.6 / (area / 10000);
    return capacity;
}

}  // namespace water
