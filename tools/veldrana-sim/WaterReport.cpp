#include "WaterReport.h"

#include <cmath>

#include "DoubleChars.h"
#include "NumberText.h"
#include "ReportLine.h"
#include "SimOptions.h"

namespace veldrana_sim {

using number_text::Fixed;
using number_text::Shortest;

namespace {

std::string Percent(double value) {
    return std::isnan(value) ? std::string("none (no water in the cans)") : Fixed(value, 1) + " %";
}

}  // namespace

std::string CoarseCellsNote(const water::WaterSettings& m) {
    return "fewer than " + Shortest(water::kLeastCellsPerWettedRadius) +
           " cells per wetted radius of " + Shortest(m.wettedRadius) +
           " m: the grid smooths the stripes and the rim, and the uniformity reads too high";
}

std::string WaterReport(const water::WaterRunSettings& settings, const water::WaterFigures& f,
                        const std::string& percentText) {
    const water::WaterSettings& m = settings.machine;
    const water::ModelFacts& facts = water::Facts();
    const double span = m.spanLength;
    std::string out = "Machine\n";
    ReportLine(out, "span length",
               Shortest(span) + " m (towers at " + Shortest(span * facts.straight.FirstTower.X) +
                   ", " + Shortest(span * facts.straight.MiddleTower.X) + " and " +
                   Shortest(span * facts.straight.EndTower.X) + " m, overhang tip at " +
                   Shortest(f.tipRadius) + " m)");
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
                   " m from " + Shortest(f.innerSprinkler) + " to " + Shortest(f.outerSprinkler) +
                   " m, flow in proportion to the radius");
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
    ReportLine(out, "turns of the end tower",
               std::to_string(settings.turns) + " (" + std::to_string(f.ticks) + " ticks)");
    ReportLine(
        out, "time per turn",
        Fixed(f.hoursPerTurn, 2) + " h (at percent 100: " + Fixed(f.hoursPerTurnAt100, 2) + " h)");

    out += "Depth (whole run)\n";
    ReportLine(out, "mean gross depth Q*T/A",
               Fixed(f.grossDepth, 2) + " mm (A = " + Fixed(f.area / 10000, 3) +
                   " ha, the circle of the overhang tip)");
    ReportLine(out, "mean depth on the grid",
               Fixed(f.meanDepth, 2) + " mm (the cells inside that circle)");
    ReportLine(out, "rule depth(100) x 100/p",
               std::isfinite(f.ruleDepth)
                   ? Fixed(f.ruleDepth, 2) + " mm (depth(100) = " + Fixed(f.grossDepthAt100, 2) +
                         " mm); gross/rule = " + Fixed(f.grossDepth / f.ruleDepth, 4)
                   : std::string("none at percent 0"));
    ReportLine(
        out, "water balance",
        Fixed(f.gridVolume, 3) + " m3 on the grid, " + Fixed(f.appliedVolume, 3) + " m3 pumped");

    out += "Uniformity along travel (cans every 1 m of arc)\n";
    const char* towers[] = {"first tower", "middle tower", "end tower"};
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        const water::CanCircle& c = f.towers[i];
        ReportLine(out, std::string(towers[i]) + ", " + Shortest(c.radius) + " m",
                   "CU " + Percent(c.cu) + ", DU " + Percent(c.du) + " (" + std::to_string(c.cans) +
                       " cans)");
    }
    out += "ASABE S436.1 radial lines (cans every 3 m, Heermann-Hein CU)\n";
    for (const water::RadialLine& line : f.radialLines) {
        ReportLine(out, "line at " + Shortest(line.degrees) + " degrees",
                   Percent(line.cu) + " (" + std::to_string(line.cans) + " cans)");
    }
    out += "Whole field\n";
    ReportLine(
        out, "area-weighted CU",
        Percent(f.fieldCu) + " (cells inside " + Shortest(f.tipRadius - m.wettedRadius) + " m)");
    out += "Spoking\n";
    ReportLine(out, "end tower per cycle",
               f.endTowerStops ? Fixed(f.cycleDistance, 2) + " m = " + Fixed(f.cycleOverWetted, 2) +
                                     " wetted radii (about 1 recommended)"
                               : std::string(kNeverStops));
    return out;
}

std::string WaterGridCsv(const water::DepthGrid& grid) {
    std::string out = "x_m,y_m,depth_mm\n";
    out.reserve(out.size() + static_cast<std::size_t>(grid.Cells()) *
                                 static_cast<std::size_t>(grid.Cells()) * 32);
    char text[96];
    for (int r = 0; r < grid.Cells(); ++r) {
        for (int c = 0; c < grid.Cells(); ++c) {
            char* at = double_chars::Shortest(text, text + 32, grid.Centre(c));
            *at++ = ',';
            at = double_chars::Shortest(at, at + 32, grid.Centre(r));
            *at++ = ',';
            at = double_chars::Shortest(at, at + 30, grid.Depth(c, r) * 1000);
            *at++ = '\n';
            out.append(text, at);
        }
    }
    return out;
}

}  // namespace veldrana_sim
