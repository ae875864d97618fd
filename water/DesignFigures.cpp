#include "DesignFigures.h"

#include <cmath>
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

DenseLineRate DenseLineRateAt(const WaterSettings& settings, double radius) {
    DenseLineRate rate;
    rate.radius = radius;
    rate.mean = FlowPerMetre(settings, radius) / (2 * settings.wettedRadius) * 1000;
    rate.peak = rate.mean * PatternPeakOverMean(settings.pattern);
    rate.profilePeak = rate.mean * ProfilePeakOverMean(settings.pattern);
    return rate;
}

PackageRate PackageRateAt(const WaterSettings& settings, double radius) {
    const double w = settings.wettedRadius;
    // A pattern's rate at its centre, per m3/s of the sprinkler's flow, in mm/h: the volume
    // under sqrt(1 - (d/W)^2) over the wetted disc is 2/3 pi W^2, under 1 - d/W 1/3 pi W^2.
    const bool elliptical = settings.pattern == Pattern::Elliptical;
    const double centre = (elliptical ? 3 / 2.0 : 3.0) / (std::numbers::pi * w * w) * 3600 * 1000;
    PackageRate rate;
    rate.radius = radius;
    double across = 0;  // the integral across the lateral, (mm/h) m
    for (const Sprinkler& s : SprinklerPackage(settings)) {
        const double a = std::abs(radius - s.radius);
        if (!(a < w)) {
            continue;
        }
        const double top = centre * s.flow;
        const double chord = std::sqrt(w * w - a * a);  // half the chord the pattern wets
        if (elliptical) {
            rate.peak += top * chord / w;
            // sqrt(1 - (a^2 + y^2)/W^2) over the chord is a half ellipse: pi/2 chord^2 / W.
            across += top * std::numbers::pi / 2 * chord * chord / w;
        } else {
            rate.peak += top * (1 - a / w);
            // 1 - sqrt(a^2 + y^2)/W over the chord, by Simpson's rule: smooth inside it.
            constexpr int kSteps = 64;
            const double h = 2 * chord / kSteps;
            double sum = 0;
            for (int k = 0; k <= kSteps; ++k) {
                const double y = -chord + k * h;
                const double value = 1 - std::sqrt(a * a + y * y) / w;
                sum += value * (k == 0 || k == kSteps ? 1 : k % 2 == 1 ? 4 : 2);
            }
            across += top * sum * h / 3;
        }
    }
    rate.mean = across / (2 * w);
    return rate;
}

namespace {

// The package's peak rate on the lateral every kLateralStep m, from the pivot to the tip.
template <typename Visit>
void AlongTheLateral(const WaterSettings& settings, Visit visit) {
    const double tip = TipRadius(settings);
    for (int i = 1; i * kLateralStep <= tip; ++i) {
        const double radius = i * kLateralStep;
        visit(radius, PackageRateAt(settings, radius).peak);
    }
}

}  // namespace

LateralPeak HighestOnLateral(const WaterSettings& settings) {
    LateralPeak highest;
    AlongTheLateral(settings, [&](double radius, double rate) {
        if (rate > highest.rate) {
            highest = {radius, rate};
        }
    });
    return highest;
}

Runoff RunoffBeyond(const WaterSettings& settings, double intake) {
    Runoff runoff;
    double area = 0;  // of the rings where the rate exceeds the intake, over pi
    AlongTheLateral(settings, [&](double radius, double rate) {
        if (rate > intake) {
            if (!runoff.anywhere) {
                runoff.radius = radius;
            }
            runoff.anywhere = true;
            runoff.outerRadius = radius;
            area += 2 * radius * kLateralStep;
        }
    });
    const double tip = TipRadius(settings);
    runoff.areaShare = area / (tip * tip);
    return runoff;
}

SystemCapacity CapacityOf(const WaterSettings& settings, double share) {
    const double tip = TipRadius(settings);
    return CapacityOver(settings.flow, std::numbers::pi * tip * tip * share);
}

SystemCapacity CapacityOver(double flow, double area) {
    SystemCapacity capacity;
    capacity.mmPerDay = flow * 24 / area * 1000;
    capacity.litresPerSecondPerHectare = flow / 3.6 / (area / 10000);
    return capacity;
}

}  // namespace water
