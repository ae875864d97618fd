#include "WaterCommand.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "CsvMarks.h"
#include "Drawing.h"
#include "NumberText.h"
#include "OutputFile.h"
#include "ProgramExit.h"
#include "Progress.h"
#include "WaterMapRenderer.h"
#include "WaterReport.h"
#include "WaterRun.h"

namespace veldrana_sim {

namespace {

using number_text::Fixed;
using number_text::Shortest;

WaterMapFigure MapFigure(const water::WaterRunSettings& run, const water::WaterResult& result,
                         const std::string& percentText) {
    const water::WaterFigures& f = result.figures;
    const water::WaterSettings& m = run.machine;
    const bool sweeps = run.panel.Reverses();
    const std::string turns =
        std::to_string(run.turns) + (sweeps ? " sweep" : " turn") + (run.turns == 1 ? "" : "s");
    WaterMapFigure figure;
    figure.grid = &result.grid;
    for (std::size_t i = 0; i < f.towers.size(); ++i) {
        figure.towerRadii[i] = f.towers[i].radius;
    }
    figure.tipRadius = f.tipRadius;
    if (f.gun) {
        figure.gunOuter = f.gun->outer;
        figure.gunArcs = f.gun->arcs;
    }
    figure.title = "Water after " + turns + " at percent timer " + percentText;
    if (!f.sector.Whole()) {
        figure.title +=
            ", sector " + Shortest(f.sector.From()) + "\u2013" + Shortest(f.sector.To()) + "\u00B0";
    }
    if (f.gun && !run.endGunOn.empty()) {
        figure.title += ", end gun on";
        for (std::size_t i = 0; i < run.endGunOn.size(); ++i) {
            const water::Sector& on = run.endGunOn[i];
            figure.title += (i == 0 ? " " : ", ") + Shortest(on.From()) + "\u2013" +
                            Shortest(on.To()) + "\u00B0";
        }
    }
    figure.caption = {
        std::string(DirectionName(run.direction)) + ", " + Fixed(f.hoursPerTurn, 2) +
            (sweeps ? " h per sweep" : " h per turn") + "; mean gross depth " +
            Fixed(f.grossDepth, 2) + " mm (rule 100/p: " + RuleDepthText(run.percent, f.ruleDepth) +
            ")",
        "CU along travel: first tower " + UniformityText(f.towers[0].cu) + ", middle " +
            UniformityText(f.towers[1].cu) + ", end " + UniformityText(f.towers[2].cu) + "; " +
            (f.sector.Whole() ? "whole field " : "sector ") + UniformityText(f.fieldCu) +
            (f.gun ? "; end gun's band " + Fixed(f.gun->meanDepth, 2) + " mm" : std::string()),
        (f.endTowerStops ? "end tower per cycle: " + Fixed(f.cycleDistance, 2) +
                               " m = " + Fixed(f.cycleOverWetted, 2) + " wetted radii"
                         : std::string(kNeverStops)) +
            " (cycle " + Fixed(f.timing.cycleSeconds / 60, 2) + " min)",
        "spans " + Fixed(m.spanLength, 1) + " m, end tower " + Fixed(f.timing.endSpeed, 2) +
            " m/min at 100 %, flow " + Fixed(m.flow, 1) + " m\u00B3/h" +
            (f.gun ? " + end gun " + Fixed(m.endGun->flow, 1) + " m\u00B3/h, throw " +
                         Fixed(m.endGun->throwRadius, 1) + " m"
                   : std::string()),
        "sprinklers every " + Fixed(m.sprinklerSpacing, 2) + " m, " +
            std::string(PatternName(m.pattern)) + ", wetted radius " + Fixed(m.wettedRadius, 2) +
            " m; cells " + Fixed(m.cellSize, 2) + " m",
    };
    return figure;
}

}  // namespace

int RunWaterCommand(const SimOptions& options) {
    const water::WaterRunSettings run = WaterRunOf(options);
    if (water::CoarseCells(run.machine)) {
        Note(CoarseCellsNote(run.machine));
    }
    // An output that cannot be drawn or written fails before the run, not after it.
    const DrawingHandle drawing = options.waterMapPath ? StartDrawing() : nullptr;
    struct Output {
        const std::optional<std::string>& path;
        const char* what;
    };
    const Output outputs[] = {{options.waterCsvPath, "cannot write the grid "},
                              {options.waterMapPath, "cannot write the depth map "},
                              {options.waterProfilePath, "cannot write the profile "}};
    for (const Output& output : outputs) {
        if (output.path) {
            if (const std::string problem = CheckOutputFile(*output.path); !problem.empty()) {
                return Fail(kOutputError, output.what + problem);
            }
        }
    }
    const water::WaterResult result = [&] {
        Progress progress;
        return water::RunWater(run, [&](double done) { progress.Show(done); });
    }();

    auto csv = [&](std::string text) {
        UseMarks(options.csvMarks, text.data(), text.data() + text.size());
        return text;
    };
    if (options.waterCsvPath) {
        const std::size_t rows = static_cast<std::size_t>(result.grid.Cells()) *
                                     static_cast<std::size_t>(result.grid.Cells()) +
                                 1;
        if (rows > kSpreadsheetRows) {
            Note("the grid has " + std::to_string(rows) + " rows with its header, more than the " +
                 std::to_string(kSpreadsheetRows) +
                 " a spreadsheet opens: use larger cells, or --water-profile");
        }
        const std::string problem =
            WriteOutputFile(*options.waterCsvPath, [&](const ByteSink& write) {
                WriteWaterGridCsv(result.grid, options.csvMarks, write);
            });
        if (!problem.empty()) {
            return Fail(kOutputError, outputs[0].what + problem);
        }
    }
    if (options.waterProfilePath) {
        const water::WaterFigures& f = result.figures;
        const std::string problem =
            WriteOutputFile(*options.waterProfilePath,
                            csv(WaterProfileCsv(water::RadialProfile(
                                result.grid, f.tipRadius + water::FarthestThrow(run.machine),
                                f.grossDepth * water::kTraceShare, f.sector))));
        if (!problem.empty()) {
            return Fail(kOutputError, outputs[2].what + problem);
        }
    }
    if (options.waterMapPath) {
        std::string error;
        WaterMapFigure figure = MapFigure(run, result, options.percentText);
        figure.scaleTop = options.design.depthScale;
        const std::string png = RenderWaterMapPng(figure, error);
        if (!error.empty()) {
            return Fail(kOutputError, error);
        }
        if (const std::string problem = WriteOutputFile(*options.waterMapPath, png);
            !problem.empty()) {
            return Fail(kOutputError, outputs[1].what + problem);
        }
    }
    if (options.water) {
        std::vector<PercentTableRow> table;
        {
            // Near percent 0 a row runs millions of ticks.
            Progress progress;
            for (const SimOptions::TablePercent& row : options.percentTable) {
                table.push_back({row.text, water::TurnAt(run, row.percent)});
                progress.Show(static_cast<double>(table.size()) /
                              static_cast<double>(options.percentTable.size()));
            }
        }
        return WriteStandardOutput(
            WaterReport(run, result.figures, options.percentText, options.design, table));
    }
    return 0;
}

}  // namespace veldrana_sim
