#include "SimOptions.h"

#include <algorithm>
#include <charconv>

#include "CsvRows.h"
#include "DecimalText.h"
#include "PrintableText.h"
#include "WaterOptions.h"

namespace veldrana_sim {

namespace {

// The options that take a value, written "--name VALUE" or "--name=VALUE".
constexpr std::string_view kValueOptions[] = {"--ticks", "--percent", "--direction", "--every",
                                              "--from",  "--change",  "--plot"};

// An argument as a message shows it: quoted, its control characters escaped.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted += PrintableText(text);
    quoted += '\'';
    return quoted;
}

std::optional<std::int32_t> ReadDirection(std::string_view text) {
    if (text == "ccw") {
        return kCounterClockwise;
    }
    if (text == "cw") {
        return kClockwise;
    }
    return std::nullopt;
}

constexpr std::string_view kNotAPercent =
    "is not a number (optional sign, digits with '.' as the decimal separator, optional "
    "exponent)";

// TICK:percent=TEXT or TICK:direction=ccw|cw. The tick's range is checked once --ticks is
// known.
std::optional<Change> ReadChange(std::string_view text, std::string& error) {
    const std::string wrongForm =
        "--change " + Quoted(text) + ": expected TICK:percent=TEXT or TICK:direction=ccw|cw";
    const auto colon = text.find(':');
    const auto equals = text.find('=');
    if (colon == std::string_view::npos || equals == std::string_view::npos || equals < colon) {
        error = wrongForm;
        return std::nullopt;
    }
    Change change;
    const auto tick = ReadWholeNumber(text.substr(0, colon));
    const std::string_view what = text.substr(colon + 1, equals - colon - 1);
    const std::string_view value = text.substr(equals + 1);
    if (!tick) {
        error = "--change " + Quoted(text) + ": " + Quoted(text.substr(0, colon)) +
                " is not a tick number (1 or more)";
        return std::nullopt;
    }
    change.tick = *tick;
    change.argument = text;
    change.text = value;
    if (what == "percent") {
        const auto percent = ReadPercent(value);
        if (!percent) {
            error =
                "--change " + Quoted(text) + ": " + Quoted(value) + " " + std::string(kNotAPercent);
            return std::nullopt;
        }
        change.kind = Change::Kind::Percent;
        change.percent = *percent;
    } else if (what == "direction") {
        const auto direction = ReadDirection(value);
        if (!direction) {
            error = "--change " + Quoted(text) + ": expected direction=ccw or direction=cw";
            return std::nullopt;
        }
        change.kind = Change::Kind::Direction;
        change.direction = *direction;
    } else {
        error = wrongForm;
        return std::nullopt;
    }
    return change;
}

ParsedCommand Failure(std::string message) {
    ParsedCommand command;
    command.action = ParsedCommand::Action::Error;
    command.error = std::move(message);
    return command;
}

}  // namespace

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadPercent(std::string_view text) {
    return decimal_text::ReadDecimal(text, ".");
}

ParsedCommand ParseCommandLine(std::span<const std::string_view> args) {
    ParsedCommand command;
    SimOptions& options = command.options;
    bool ticksGiven = false;
    std::string_view runOption;     // the first option that only a run of ticks takes
    std::string_view waterSetting;  // the first setting of the water on the field
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            command.action = ParsedCommand::Action::Help;
            return command;
        }
        if (arg == "--version") {
            command.action = ParsedCommand::Action::Version;
            return command;
        }
        if (arg == "--summary" || arg == "--water") {
            (arg == "--water" ? options.water : options.summary) = true;
            if (arg == "--summary" && runOption.empty()) {
                runOption = arg;
            }
            continue;
        }

        const std::string_view name = arg.substr(0, arg.find('='));
        if (name == "--summary" || name == "--help" || name == "--version" || name == "--water") {
            return Failure(std::string(name) + " takes no value: " + Quoted(arg));
        }
        const bool takesValue = std::ranges::find(kValueOptions, name) != std::end(kValueOptions) ||
                                IsWaterOption(name);
        if (!takesValue) {
            if (arg.starts_with("-")) {
                return Failure("unknown option " + Quoted(arg) + " (see --help)");
            }
            return Failure("unexpected argument " + Quoted(arg) + " (see --help)");
        }
        std::string_view value;
        if (name.size() < arg.size()) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return Failure(std::string(name) + " needs a value (see --help)");
        }

        const std::string named = std::string(name) + " " + Quoted(value);
        if (IsWaterOption(name)) {
            const std::string error = ReadWaterOption(name, value, options);
            if (!error.empty()) {
                return Failure(error);
            }
            if (waterSetting.empty() && name != "--water-map" && name != "--water-csv") {
                waterSetting = name;
            }
            continue;
        }
        if (name != "--percent" && name != "--direction" && runOption.empty()) {
            runOption = name;  // an option of a run of ticks
        }
        if (name == "--ticks" || name == "--every" || name == "--from") {
            const auto number = ReadWholeNumber(value);
            if (!number) {
                return Failure(named + ": expected a whole number, 1 or more");
            }
            (name == "--ticks"   ? options.ticks
             : name == "--every" ? options.every
                                 : options.from) = *number;
            ticksGiven = ticksGiven || name == "--ticks";
        } else if (name == "--percent") {
            const auto percent = ReadPercent(value);
            if (!percent) {
                return Failure(named + " " + std::string(kNotAPercent));
            }
            options.percent = *percent;
            options.percentText = value;
        } else if (name == "--direction") {
            const auto direction = ReadDirection(value);
            if (!direction) {
                return Failure(named + ": expected ccw or cw");
            }
            options.direction = *direction;
        } else if (name == "--change") {
            std::string error;
            auto change = ReadChange(value, error);
            if (!change) {
                return Failure(error);
            }
            options.changes.push_back(std::move(*change));
        } else {  // --plot
            if (value.empty()) {
                return Failure("--plot needs a file name");
            }
            options.plotPath = std::string(value);
        }
    }

    if (const std::string error = FinishWaterOptions(options, runOption, waterSetting);
        !error.empty()) {
        return Failure(error);
    }
    if (options.WaterRun()) {
        command.action = ParsedCommand::Action::Run;
        return command;
    }
    if (!ticksGiven) {
        return Failure("--ticks N is required (see --help)");
    }
    for (const Change& change : options.changes) {
        if (change.tick > options.ticks) {
            return Failure("--change " + Quoted(change.argument) + ": tick " +
                           std::to_string(change.tick) + " is outside 1.." +
                           std::to_string(options.ticks));
        }
    }
    std::ranges::stable_sort(options.changes, {}, &Change::tick);
    command.action = ParsedCommand::Action::Run;
    return command;
}

std::string_view VersionText() {
    return "veldrana-sim " VELDRANA_VERSION "\n";
}

std::string HelpText() {
    std::string text = R"(Usage: veldrana-sim --ticks N [options]
       veldrana-sim --water | --water-map FILE.png | --water-csv FILE [water options]

Runs the Veldrana centre-pivot machine without a window, one timer event per tick, and
writes the run as CSV (the default), as a short summary, or as a picture; or works out the
water that whole turns of the machine lay on the field.

Each tick does what the window's timer does: it sets the percent timer from the current
text, advances the relative time, moves the towers, and then stores the selected direction
for the next tick. The first tick therefore runs with direction 0 and moves nothing.

Options (a value may also be written --name=VALUE):
  --ticks N           run N timer events (required; 1 or more)
                        veldrana-sim --ticks 7201
  --percent TEXT      the percent-timer text, read as the window's box reads it, with '.'
                      as the decimal separator (default 100)
                        veldrana-sim --ticks 1000 --percent 60
  --direction ccw|cw  the direction selected from the start: counter-clockwise or
                      clockwise (default ccw)
                        veldrana-sim --ticks 1000 --direction cw
  --every K           write only the ticks that are multiples of K (default 1)
                        veldrana-sim --ticks 10000000 --every 100000
  --from T            write only ticks T and later (default 1)
                        veldrana-sim --ticks 7300 --from 7195
  --change TICK:percent=TEXT
                      the percent-timer text becomes TEXT just before tick TICK (1..N);
                      tick TICK already uses it. May be given more than once.
                        veldrana-sim --ticks 2000 --change 1000:percent=30
  --change TICK:direction=ccw|cw
                      that direction is selected just before tick TICK (1..N); it is read
                      at the end of tick TICK, so it first moves tick TICK+1
                        veldrana-sim --ticks 2000 --change 1000:direction=cw
  --summary           print a short report of the whole run instead of the CSV: moving
                      ticks of the end tower, turns, starts and releases and the largest
                      bends of the inner towers, ticks per turn, final angles and latches
                        veldrana-sim --ticks 20000 --percent 30 --summary
  --plot FILE.png     draw the tower angles and the misalignments of the written ticks
                      into a 1200 x 800 PNG picture instead of printing the CSV (may be
                      combined with --summary)
                        veldrana-sim --ticks 3000 --percent 60 --plot run.png
)";
    text += WaterHelpText();
    text += R"(
  --help              show this help and exit
  --version           show the version and exit

CSV: one row per written tick, after that tick's event, with this header:
  )";
    text += kCsvHeader;
    text += R"(
Angles and headings are in model degrees, points in spans. The inner towers' points are
where the towers stood before the tick moved them (they lag their angles by one tick), and
direction is the one stored at the end of the tick, which moves the next tick. Numbers are
written in their shortest exact form with '.' as the decimal separator.

Exit status: 0 done; 1 the picture or the output could not be written; 2 a wrong command
line (with a one-line message on standard error and nothing on standard output).
)";
    return text;
}

}  // namespace veldrana_sim
