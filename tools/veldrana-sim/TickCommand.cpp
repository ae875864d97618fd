#include "TickCommand.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CsvRows.h"
#include "Drawing.h"
#include "NumberText.h"
#include "OutputFile.h"
#include "PivotConstants.h"
#include "PlotRenderer.h"
#include "PlotSampler.h"
#include "ProgramExit.h"
#include "Progress.h"
#include "RunSummary.h"
#include "SimRun.h"

namespace veldrana_sim {

namespace {

// A tick takes a microsecond or less natively, a few under node: the clock is read for the
// progress every so many ticks, still many times a second.
constexpr std::int64_t kTicksBetweenProgress = 1024;

// Columns of the picture's tick axis: twice its width in pixels.
constexpr std::size_t kPlotColumns = 2 * kPlotWidth;

std::string FinalPercentText(const SimOptions& options) {
    std::string text = options.percentText;
    for (const Change& change : options.changes) {
        if (change.kind == Change::Kind::Percent) {
            text = change.text;
        }
    }
    return text;
}

std::string PlotTitle(const SimOptions& options, const WrittenTicks& written, std::int64_t ran) {
    std::string title =
        ran < options.ticks
            ? std::to_string(ran) + " of " + std::to_string(options.ticks) +
                  " ticks (the panel stopped the machine)"
            : std::to_string(options.ticks) + (options.ticks == 1 ? " tick" : " ticks");
    title += ", percent timer " + number_text::Shortest(options.percent) + ", " +
             std::string(DirectionName(options.direction));
    if (options.from > 1 || options.every > 1) {
        title += written.Any() ? " \u2014 ticks " + std::to_string(written.First()) + "\u2013" +
                                     std::to_string(written.Last())
                               : " \u2014 no tick selected";
        if (options.every > 1) {
            title += " every " + std::to_string(options.every);
        }
    }
    return title;
}

// The picture of the run as PNG bytes; on failure nothing, with the message in `error`.
std::string DrawRun(const SimOptions& options, const WrittenTicks& written, std::int64_t ran,
                    const PlotSampler* sampler, std::string& error) {
    std::vector<PlotPoint> points[PlotSampler::kSeriesCount];
    if (sampler != nullptr) {
        for (std::size_t s = 0; s < PlotSampler::kSeriesCount; ++s) {
            points[s] = sampler->Points(static_cast<PlotSampler::Series>(s));
        }
    }
    auto series = [&](PlotSampler::Series s) {
        return PlotSeries{points[s].data(), points[s].size()};
    };

    const double firstTick =
        written.Any() ? static_cast<double>(written.First()) : static_cast<double>(options.from);
    const double lastTick = written.Any() ? static_cast<double>(written.Last()) : firstTick;
    std::vector<std::string> labels;
    std::vector<PlotMarker> markers;
    labels.reserve(options.changes.size());
    for (const Change& change : options.changes) {
        if (change.tick < firstTick || change.tick > lastTick) {
            continue;
        }
        labels.push_back(change.kind == Change::Kind::Percent
                             ? "percent " + change.text
                             : std::string(DirectionName(change.direction)) + " selected");
        markers.push_back({static_cast<double>(change.tick), labels.back().c_str()});
    }

    const std::string title = PlotTitle(options, written, ran);
    const PlotFigure figure{title.c_str(),
                            firstTick,
                            lastTick,
                            series(PlotSampler::kEndAngle),
                            series(PlotSampler::kMiddleAngle),
                            series(PlotSampler::kFirstAngle),
                            series(PlotSampler::kMiddleMisalignment),
                            series(PlotSampler::kFirstMisalignment),
                            pivot_constants::kAlignmentThreshold,
                            markers.data(),
                            markers.size()};
    return RenderPlotPng(figure, error);
}

}  // namespace

int RunTickCommand(const SimOptions& options) {
    const bool csv = !options.summary && !options.plotPath;
    WrittenTicks written(options.from, options.every, options.ticks);

    // A picture that cannot be drawn or written fails before the run, not after it.
    constexpr std::string_view kCannotWrite = "cannot write the picture ";
    DrawingHandle drawing;
    if (options.plotPath) {
        drawing = StartDrawing();
        if (const std::string problem = CheckOutputFile(*options.plotPath); !problem.empty()) {
            return Fail(kOutputError, std::string(kCannotWrite) + problem);
        }
    }

    CsvRows rows(stdout, options.csvMarks);
    RunSummary summary(options.panel);
    std::optional<PlotSampler> sampler;
    if (options.plotPath && written.Any()) {
        sampler.emplace(written.First(), written.Last(), kPlotColumns);
    }

    std::int64_t ran = 0;  // ticks run: fewer than asked when the panel stops the machine
    {
        // Rows arriving on a terminal show the run going on by themselves.
        Progress progress(!(csv && IsATerminal(1)));
        const double ticks = static_cast<double>(options.ticks);
        auto show = [&](std::int64_t tick) {
            if (tick % kTicksBetweenProgress == 0) {
                progress.Show(static_cast<double>(tick) / ticks);
            }
        };
        if (csv) {
            rows.WriteHeader();
            RunTicks(options, [&](std::int64_t tick, const PivotModel& m, const PivotGeometry& g) {
                if (written.Take(tick)) {
                    rows.WriteRow(tick, m, g);
                }
                show(tick);
                return !rows.Failed();  // a full disk or a closed pipe ends the run
            });
        } else {
            WrittenTicks taken = written;
            RunTicks(
                options,
                [&](std::int64_t tick, const PivotModel& m, const PivotGeometry&) {
                    ran = tick;
                    if (options.summary) {
                        summary.Add(tick, m);
                    }
                    if (taken.Take(tick) && sampler) {
                        sampler->Add(tick, m);
                    }
                    show(tick);
                },
                [&](std::int64_t tick, const PanelRule::Decision& decision) {
                    summary.AddPanel(tick, decision);
                });
            if (sampler && ran < written.Last()) {
                // The panel stopped the machine early: the picture's axis ends where the run
                // did, so the ticks are drawn again over it (no more than were run).
                written = WrittenTicks(options.from, options.every, ran);
                if (!written.Any()) {
                    sampler.reset();
                } else {
                    *sampler = PlotSampler(written.First(), written.Last(), kPlotColumns);
                    taken = written;
                    RunTicks(options,
                             [&](std::int64_t tick, const PivotModel& m, const PivotGeometry&) {
                                 if (taken.Take(tick)) {
                                     sampler->Add(tick, m);
                                 }
                             });
                }
            }
        }
    }

    if (options.plotPath) {
        std::string error;
        const std::string png =
            DrawRun(options, written, ran, sampler ? &*sampler : nullptr, error);
        if (!error.empty()) {
            return Fail(kOutputError, error);
        }
        if (const std::string problem = WriteOutputFile(*options.plotPath, png); !problem.empty()) {
            return Fail(kOutputError, std::string(kCannotWrite) + problem);
        }
    }
    if (!rows.Finish()) {
        return StandardOutputFailed(rows.Error());
    }
    if (options.summary) {
        return WriteStandardOutput(summary.Report(FinalPercentText(options)));
    }
    return 0;
}

}  // namespace veldrana_sim
