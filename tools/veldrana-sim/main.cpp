// veldrana-sim: runs the machine without a window and writes the run as CSV, as a summary or
// as a picture.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CsvRows.h"
#include "NumberText.h"
#include "PivotConstants.h"
#include "PlotRenderer.h"
#include "PlotSampler.h"
#include "ProgramExit.h"
#include "RunSummary.h"
#include "SimOptions.h"
#include "SimRun.h"
#include "WaterCommand.h"

#ifndef _WIN32
#include <fcntl.h>
#endif

using namespace veldrana_sim;

namespace {

// Columns of the picture's tick axis: twice its width in pixels.
constexpr std::size_t kPlotColumns = 2 * kPlotWidth;

// A standard stream the program was started without is held by /dev/null opened for reading:
// no file the program opens later can take its number, and writing to it still fails.
void HoldClosedStandardStreams() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDONLY) == -1) {
            return;
        }
    }
#endif
}

std::string FinalPercentText(const SimOptions& options) {
    std::string text = options.percentText;
    for (const Change& change : options.changes) {
        if (change.kind == Change::Kind::Percent) {
            text = change.text;
        }
    }
    return text;
}

std::string PlotTitle(const SimOptions& options, const WrittenTicks& written) {
    std::string title = std::to_string(options.ticks) + (options.ticks == 1 ? " tick" : " ticks");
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

// Draws the run into the picture; on failure returns the message.
std::string WriteRunPlot(PlotTargetHandle target, const SimOptions& options,
                         const WrittenTicks& written, const PlotSampler* sampler) {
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

    const std::string title = PlotTitle(options, written);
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
    std::string error;
    WritePlot(std::move(target), figure, error);
    return error;
}

int Run(const SimOptions& options) {
    if (options.WaterRun()) {
        return RunWaterCommand(options);
    }
    const bool csv = !options.summary && !options.plotPath;
    WrittenTicks written(options.from, options.every, options.ticks);

    // An unwritable picture path fails before the run, not after it.
    PlotTargetHandle target;
    if (options.plotPath) {
        std::string error;
        target = OpenPlot(*options.plotPath, error);
        if (!target) {
            return Fail(kOutputError, error);
        }
    }

    CsvRows rows(stdout);
    RunSummary summary;
    std::optional<PlotSampler> sampler;
    if (options.plotPath && written.Any()) {
        sampler.emplace(written.First(), written.Last(), kPlotColumns);
    }

    if (csv) {
        rows.WriteHeader();
        RunTicks(options, [&](std::int64_t tick, const PivotModel& m, const PivotGeometry& g) {
            if (written.Take(tick)) {
                rows.WriteRow(tick, m, g);
            }
        });
    } else {
        RunTicks(options, [&](std::int64_t tick, const PivotModel& m, const PivotGeometry&) {
            if (options.summary) {
                summary.Add(tick, m);
            }
            if (written.Take(tick) && sampler) {
                sampler->Add(tick, m);
            }
        });
    }

    if (target) {
        const std::string error =
            WriteRunPlot(std::move(target), options, written, sampler ? &*sampler : nullptr);
        if (!error.empty()) {
            return Fail(kOutputError, error);
        }
    }
    if (options.summary) {
        const std::string report = summary.Report(FinalPercentText(options));
        std::fwrite(report.data(), 1, report.size(), stdout);
    }
    if (!rows.Finish()) {
        return Fail(kOutputError, "cannot write to standard output");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedCommand command = ParseCommandLine(args);
    switch (command.action) {
        case ParsedCommand::Action::Help:
            return WriteStandardOutput(HelpText());
        case ParsedCommand::Action::Version:
            return WriteStandardOutput(VersionText());
        case ParsedCommand::Action::Error:
            return Fail(kUsageError, command.error);
        case ParsedCommand::Action::Run:
            break;
    }
    for (const auto& [path, option] : {std::pair{&command.options.plotPath, "--plot"},
                                       std::pair{&command.options.waterMapPath, "--water-map"}}) {
        if (*path && !PlotAvailable()) {
            return Fail(kUsageError, std::string(option) +
                                         " is not available in this build (it draws with Qt, "
                                         "which the Windows build does not have)");
        }
    }
    return Run(command.options);
}
