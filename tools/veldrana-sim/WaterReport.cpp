#include "WaterReport.h"

#include <cmath>

#include "DoubleChars.h"
#include "NumberText.h"
#include "ReportLine.h"
#include "SimOptions.h"

namespace veldrana_sim {

using number_text::Fixed;
using number_text::Shortest;

std::string UniformityText(double value) {
    if (std::isnan(value)) {
        return "none (no water in the cans)";
    }
    return value < 0 ? std::string(kBelowZero) : Fixed(value, 1) + " %";
}

std::string CoarseCellsNote(const water::WaterSettings& m) {
    return "fewer than " + Shortest(water::kLeastCellsPerWettedRadius) +
           " cells per wetted radius of " + Shortest(m.wettedRadius) +
           " m: the grid smooths the stripes and the rim, and the uniformity reads too high";
}

namespace {

std::string Rate(double mmPerHour) {
    return Fixed(mmPerHour, 1) + " mm/h";
}

// The design figures: the rates hold whatever the percent timer, one stop's depth is the
// run's.
void AppendDesign(std::string& out, const water::WaterSettings& m, const water::WaterFigures& f,
                  const water::DesignSettings& design) {
    out += "Application rate (the sprinklers as laid, whatever the percent timer)\n";
    const char* towers[] = {"first tower", "middle tower", "end tower"};
    auto packageLine = [&](const std::string& where, double radius) {
        const water::PackageRate rate = water::PackageRateAt(m, radius);
        ReportLine(out, where + ", " + Metres(radius) + " m",
                   "mean " + Rate(rate.mean) + " across the wetted width, peak " + Rate(rate.peak) +
                       " on the lateral");
    };
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        packageLine(towers[i], f.towers[i].radius);
    }
    packageLine("overhang tip", f.tipRadius);
    const water::LateralPeak highest = water::HighestOnLateral(m);
    ReportLine(out, "highest on the lateral",
               Rate(highest.rate) + " at " + Fixed(highest.radius, 1) + " m");
    const double endPeak = water::PackageRateAt(m, f.towers.back().radius).peak;
    const double stopSeconds =
        static_cast<double>(water::Facts().cycleTicks - f.movingTicksPerCycle) *
        f.timing.tickSeconds;
    ReportLine(out, "one stop of the end tower",
               f.endTowerStops ? Fixed(stopSeconds / 60, 1) + " min under " + Rate(endPeak) + ": " +
                                     DepthText(water::DepthInOneStop(endPeak, stopSeconds), 1)
                               : std::string("none: the end tower never stops"));
    if (design.soilIntake) {
        const water::Runoff runoff = water::RunoffBeyond(m, *design.soilIntake);
        ReportLine(out, "run-off, soil intake " + Shortest(*design.soilIntake) + " mm/h",
                   runoff.anywhere ? "expected from " + Fixed(runoff.radius, 1) + " to " +
                                         Fixed(runoff.outerRadius, 1) + " m, " +
                                         Fixed(runoff.areaShare * 100, 1) + " % of the area"
                                   : "none expected (the highest rate on the lateral is " +
                                         Rate(highest.rate) + ")");
        if (f.gun) {
            ReportLine(
                out, "under the end gun",
                f.gun->peakRate > *design.soilIntake
                    ? "run-off expected: its peak " + Rate(f.gun->peakRate) + " exceeds the intake"
                    : "none expected (its peak is " + Rate(f.gun->peakRate) + ")");
        }
    }
    const water::SystemCapacity capacity = water::CapacityOf(m, f.sector.Share());
    ReportLine(out, f.sector.Whole() ? "system capacity" : "system capacity over the sector",
               Fixed(capacity.mmPerDay, 2) + " mm/day, " +
                   Fixed(capacity.litresPerSecondPerHectare, 2) + " L/s per ha");
    if (f.gun) {
        // The gun's flow for the share of the time it is on, over the band as well.
        const double onShare = static_cast<double>(f.gun->ticks) / static_cast<double>(f.ticks);
        const double flow = m.flow + m.endGun->flow * onShare;
        const water::SystemCapacity withGun = water::CapacityOver(flow, f.area + f.gun->area);
        ReportLine(out, "with the end gun",
                   Fixed(withGun.mmPerDay, 2) + " mm/day, " +
                       Fixed(withGun.litresPerSecondPerHectare, 2) + " L/s per ha (a mean " +
                       Fixed(flow, 1) + " m3/h, the gun on " + Fixed(onShare * 100, 1) +
                       " % of the time, over " + Fixed((f.area + f.gun->area) / 10000, 3) + " ha)");
    }

    // Design texts assume a profile across the lateral, not a sprinkler's plan.
    out += "Application rate of a dense line (the textbook's figures, for comparison)\n";
    const std::string profile = m.pattern == water::Pattern::Elliptical
                                    ? "an elliptical profile, 4/pi"
                                    : "a triangular profile, 2";
    auto denseLine = [&](const std::string& where, double radius) {
        const water::DenseLineRate rate = water::DenseLineRateAt(m, radius);
        ReportLine(out, where + ", " + Metres(radius) + " m",
                   "mean " + Rate(rate.mean) + ", peak " + Rate(rate.peak) + " (" + profile +
                       " x mean: " + Rate(rate.profilePeak) + ")");
    };
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        denseLine(towers[i], f.towers[i].radius);
    }
    denseLine("overhang tip", f.tipRadius);
}

// What the run's times are counted in: a turn, a sweep of the sector, or the one pass to a stop,
// which is no turn.
struct RunSpan {
    std::string_view label;   // the run's time
    std::string_view length;  // after a time: how long the run's span lasts
    std::string_view within;  // after a time: a part of it
};
RunSpan SpanOf(bool sweeps, const water::Sector& sector) {
    if (sweeps) {
        return {"time per sweep", "per sweep", "per sweep"};
    }
    if (sector.Whole()) {
        return {"time per turn", "per turn", "per turn"};
    }
    return {"time to the stop", "to the stop", "of the pass to the stop"};
}

// The band the end gun wets beyond the tip's circle, apart from the lateral's figures.
void AppendGun(std::string& out, const water::WaterRunSettings& settings,
               const water::WaterFigures& f, const RunSpan& runSpan) {
    const water::GunFigures& gun = *f.gun;
    out += "End gun's band (beyond the overhang tip)\n";
    std::string on;
    for (const water::Sector& sector : settings.endGunOn) {
        on += (on.empty() ? "" : ", ") + Shortest(sector.From()) + " to " + Shortest(sector.To());
    }
    ReportLine(out, "on",
               (on.empty() ? std::string("all the way") : "from " + on + " degrees") + ": " +
                   Fixed(gun.onDegrees, 2) + " degrees of the sector irrigated");
    ReportLine(out, "band",
               "from " + Metres(gun.inner) + " to " + Metres(gun.outer) + " m, " +
                   Fixed(gun.area / 10000, 3) + " ha");
    ReportLine(out, "irrigated in all",
               Fixed(f.area / 10000, 3) + " ha under the lateral and " +
                   Fixed(gun.area / 10000, 3) +
                   " ha under the gun: " + Fixed((f.area + gun.area) / 10000, 3) + " ha");
    ReportLine(out, "time on", Fixed(gun.hoursOnPerTurn, 2) + " h " + std::string(runSpan.within));
    ReportLine(
        out, "gun's gross depth",
        Fixed(gun.grossDepth, 2) + " mm (" + Fixed(gun.volume, 3) + " m3 over the band's area)");
    ReportLine(out, "mean depth in the band",
               Fixed(gun.meanDepth, 2) + " mm (its cells, the sprinklers' fringe included), CU " +
                   UniformityText(gun.cu));
    ReportLine(out, "gun's rate",
               "mean " + Rate(gun.meanRate) + " over its half circle, peak " + Rate(gun.peakRate));
}

void AppendTable(std::string& out, const water::DesignSettings& design,
                 std::span<const PercentTableRow> table, const RunSpan& runSpan, bool gun) {
    out += "Percent-timer table (net depth at " + Shortest(design.efficiency) + " % efficiency)\n";
    for (const PercentTableRow& given : table) {
        const water::TurnAtPercent& row = given.turn;
        ReportLine(out, "percent " + given.text,
                   Fixed(row.hoursPerTurn, 2) + " h " + std::string(runSpan.length) + ", " +
                       Fixed(row.grossDepth, 2) + " mm gross, " +
                       Fixed(water::NetDepth(row.grossDepth, design.efficiency), 2) + " mm net" +
                       (gun ? "; the end gun's band " + Fixed(row.gunGrossDepth, 2) + " mm gross"
                            : std::string()));
    }
}

}  // namespace

std::string WaterReport(const water::WaterRunSettings& settings, const water::WaterFigures& f,
                        const std::string& percentText, const water::DesignSettings& design,
                        std::span<const PercentTableRow> table) {
    const water::WaterSettings& m = settings.machine;
    const water::ModelFacts& facts = water::Facts();
    const double span = m.spanLength;
    std::string out = "Machine\n";
    ReportLine(out, "span length",
               Shortest(span) + " m (towers at " + Metres(span * facts.straight.FirstTower.X) +
                   ", " + Metres(span * facts.straight.MiddleTower.X) + " and " +
                   Metres(span * facts.straight.EndTower.X) + " m, overhang tip at " +
                   Metres(f.tipRadius) + " m)");
    ReportLine(out, "end tower at percent 100",
               Fixed(f.timing.endSpeed, 3) + " m/min (" + Fixed(f.timing.endStepMetres, 4) +
                   " m per moving tick)");
    ReportLine(out, "tick", Fixed(f.timing.tickSeconds, 3) + " s");
    ReportLine(out, "percent-timer cycle",
               std::to_string(facts.cycleTicks) + " ticks = " +
                   Fixed(f.timing.cycleSeconds / 60, 2) + " min (field timers use about 1 min)");
    ReportLine(out, "flow", Shortest(m.flow) + " m3/h");
    ReportLine(out, "sprinklers",
               std::to_string(f.sprinklers) + ", every " + Shortest(m.sprinklerSpacing) +
                   " m from " + Metres(f.innerSprinkler) + " to " + Metres(f.outerSprinkler) +
                   " m, flow in proportion to the radius");
    if (m.endGun) {
        ReportLine(out, "end gun",
                   "throw " + Shortest(m.endGun->throwRadius) +
                       " m over the half circle facing out, " + Shortest(m.endGun->flow) +
                       " m3/h while on (" + Shortest(m.flow + m.endGun->flow) + " m3/h in all)");
    }
    ReportLine(
        out, "pattern",
        std::string(PatternName(m.pattern)) + ", wetted radius " + Shortest(m.wettedRadius) + " m");
    ReportLine(out, "grid",
               "cells of " + Shortest(m.cellSize) + " m" +
                   (water::CoarseCells(m) ? " (" + CoarseCellsNote(m) + ")" : ""));

    out += "Run\n";
    ReportLine(out, "percent timer",
               percentText + " (the end tower moves " + std::to_string(f.movingTicksPerCycle) +
                   " of " + std::to_string(facts.cycleTicks) + " ticks of each cycle)");
    ReportLine(out, "direction", DirectionNameAndValue(settings.direction));
    const bool sweeps = settings.panel.Reverses();
    if (sweeps) {
        ReportLine(out, "auto-reverse",
                   "at " + Shortest(*settings.panel.reverseFrom) + " and " +
                       Shortest(*settings.panel.reverseTo) +
                       " degrees, from the edge the direction sweeps from");
    }
    if (settings.panel.stopAt) {
        ReportLine(out, "stop", "at " + Shortest(*settings.panel.stopAt) + " degrees");
    }
    if (!f.sector.Whole()) {
        ReportLine(out, "sector irrigated",
                   Shortest(f.sector.From()) + " to " + Shortest(f.sector.To()) +
                       " degrees counter-clockwise, " + Fixed(f.sector.Degrees(), 2) +
                       " degrees (" + Fixed(f.sector.Share() * 100, 2) + " % of the circle)");
    }
    ReportLine(out, sweeps ? "sweeps of the sector" : "turns of the end tower",
               std::to_string(settings.turns) + " (" + std::to_string(f.ticks) + " ticks)");
    const RunSpan runSpan = SpanOf(sweeps, f.sector);
    ReportLine(
        out, runSpan.label,
        Fixed(f.hoursPerTurn, 2) + " h (at percent 100: " + Fixed(f.hoursPerTurnAt100, 2) + " h)");

    out += "Depth (whole run)\n";
    ReportLine(out, "mean gross depth Q*T/A",
               Fixed(f.grossDepth, 2) + " mm (A = " + Fixed(f.area / 10000, 3) + " ha, the " +
                   (f.sector.Whole() ? "circle" : "sector") + " of the overhang tip)");
    ReportLine(out, "mean depth on the grid",
               Fixed(f.meanDepth, 2) + " mm (the cells inside that " +
                   (f.sector.Whole() ? "circle" : "sector") + ")");
    const std::string rule = RuleDepthText(settings.percent, f.ruleDepth);
    ReportLine(out, "rule depth(100) x 100/p",
               settings.percent == 0
                   ? rule
                   : rule + " (depth(100) = " + Fixed(f.grossDepthAt100, 2) +
                         " mm); gross/rule = " + Fixed(f.grossDepth / f.ruleDepth, 4));
    ReportLine(out, "net depth",
               Fixed(water::NetDepth(f.grossDepth, design.efficiency), 2) + " mm (" +
                   Shortest(design.efficiency) + " % application efficiency)");
    ReportLine(
        out, "water balance",
        Fixed(f.gridVolume, 3) + " m3 on the grid, " + Fixed(f.appliedVolume, 3) + " m3 pumped");

    out += "Uniformity along travel (cans every 1 m of arc)\n";
    const char* towers[] = {"first tower", "middle tower", "end tower"};
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        const water::CanCircle& c = f.towers[i];
        ReportLine(out, std::string(towers[i]) + ", " + Metres(c.radius) + " m",
                   "CU " + UniformityText(c.cu) + ", DU " + UniformityText(c.du) + " (" +
                       std::to_string(c.cans) + " cans)");
    }
    out += "ASABE S436.1 radial lines (cans every 3 m, Heermann-Hein CU)\n";
    for (const water::RadialLine& line : f.radialLines) {
        ReportLine(out, "line at " + Shortest(line.degrees) + " degrees",
                   UniformityText(line.cu) + " (" + std::to_string(line.cans) + " cans)");
    }
    ReportLine(out, std::to_string(f.manyLines.lines) + " lines, one a degree",
               "mean " + UniformityText(f.manyLines.mean) + ", lowest " +
                   UniformityText(f.manyLines.lowest) + " (at " +
                   Shortest(f.manyLines.lowestDegrees) + " degrees), highest " +
                   UniformityText(f.manyLines.highest) + " (at " +
                   Shortest(f.manyLines.highestDegrees) + " degrees)");
    out += f.sector.Whole() ? "Whole field\n" : "Irrigated sector\n";
    ReportLine(out, "area-weighted CU",
               UniformityText(f.fieldCu) + " (cells inside " +
                   Metres(f.tipRadius - m.wettedRadius) + " m" +
                   (f.sector.Whole() ? ")" : ", in the sector)"));
    if (!f.edges.empty()) {
        // Where the machine reverses its lateral lays water on both passes back to back, and
        // where it starts or stops only on one: the edges differ from the sector's inside.
        out += "Edges of the sector (cans every 3 m out to " +
               Metres(f.tipRadius - m.wettedRadius) + " m)\n";
        ReportLine(out, "sector's mean depth", Fixed(f.sectorMean, 2) + " mm (the same radii)");
        for (const water::EdgeDepth& edge : f.edges) {
            ReportLine(out, "edge at " + Shortest(edge.degrees) + " degrees",
                       "mean " + Fixed(edge.mean, 2) + " mm (" +
                           Fixed(f.sectorMean > 0 ? edge.mean / f.sectorMean * 100 : 0, 1) +
                           " % of the sector's), lowest " + Fixed(edge.lowest, 2) +
                           " mm, highest " + Fixed(edge.highest, 2) + " mm");
        }
    }
    if (f.gun) {
        AppendGun(out, settings, f, runSpan);
    }
    out += "Spoking\n";
    ReportLine(out, "end tower per cycle",
               f.endTowerStops ? Fixed(f.cycleDistance, 2) + " m = " + Fixed(f.cycleOverWetted, 2) +
                                     " wetted radii (about 1 recommended)"
                               : std::string(kNeverStops));
    AppendDesign(out, m, f, design);
    if (!table.empty()) {
        AppendTable(out, design, table, runSpan, m.endGun.has_value());
    }
    return out;
}

void WriteWaterGridCsv(const water::DepthGrid& grid, CsvMarks marks, const ByteSink& write) {
    // Large pieces for few writes; a row is at most three numbers of 32 characters.
    constexpr std::size_t kPiece = 1 << 20;
    constexpr std::size_t kLongestRow = 3 * 32 + 3;
    std::string piece(kGridCsvHeader);
    piece += '\n';
    std::size_t used = piece.size();
    piece.resize(kPiece + kLongestRow);
    auto pass = [&] {
        UseMarks(marks, piece.data(), piece.data() + used);
        const bool written = write(std::string_view(piece.data(), used));
        used = 0;
        return written;
    };
    for (int r = 0; r < grid.Cells(); ++r) {
        for (int c = 0; c < grid.Cells(); ++c) {
            char* const row = piece.data() + used;
            char* at = double_chars::Shortest(row, row + 32, grid.Centre(c));
            *at++ = ',';
            at = double_chars::Shortest(at, at + 32, grid.Centre(r));
            *at++ = ',';
            at = double_chars::Shortest(at, at + 30, grid.Depth(c, r) * 1000);
            *at++ = '\n';
            used += static_cast<std::size_t>(at - row);
            if (used >= kPiece && !pass()) {
                return;  // nothing after a failed write can reach the file
            }
        }
    }
    pass();
}

std::string DepthText(double mm, int decimals) {
    return mm <= kDeepest ? Fixed(mm, decimals) + " mm" : "more than 10^6 mm";
}

std::string RuleDepthText(double percent, double ruleDepth) {
    return percent == 0 ? "none at percent 0" : DepthText(ruleDepth, 2);
}

std::string WaterProfileCsv(const std::vector<water::ProfileRow>& rows) {
    std::string out(kProfileCsvHeader);
    out += '\n';
    for (const water::ProfileRow& row : rows) {
        for (double value : {row.radius, row.mean, row.lowest, row.highest}) {
            out += Shortest(value);
            out += ',';
        }
        out += std::isnan(row.cu) ? std::string() : Shortest(row.cu);
        out += '\n';
    }
    return out;
}

}  // namespace veldrana_sim
