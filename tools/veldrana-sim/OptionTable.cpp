#include "OptionTable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "NumberText.h"
#include "PlotFigure.h"
#include "PrintableText.h"
#include "WaterMapRenderer.h"
#include "WaterReport.h"

namespace veldrana_sim {

using printable_text::QuotedText;

namespace {

using water::WaterSettings;

constexpr std::string_view kNotAPercent =
    "is not a number (optional sign, digits with '.' as the decimal separator, optional "
    "exponent)";

// TICK:percent=TEXT or TICK:direction=ccw|cw. The tick's range is checked once --ticks is
// known.
std::string ReadChange(std::string_view name, std::string_view text, SimOptions& options) {
    const std::string wrongForm =
        Named(name, text) + ": expected TICK:percent=TEXT or TICK:direction=ccw|cw";
    const auto colon = text.find(':');
    const auto equals = text.find('=');
    if (colon == std::string_view::npos || equals == std::string_view::npos || equals < colon) {
        return wrongForm;
    }
    Change change;
    const auto tick = ReadWholeNumber(text.substr(0, colon));
    const std::string_view what = text.substr(colon + 1, equals - colon - 1);
    const std::string_view value = text.substr(equals + 1);
    if (!tick) {
        return Named(name, text) + ": " + QuotedText(text.substr(0, colon)) +
               " is not a tick number (1 or more)";
    }
    change.tick = *tick;
    change.argument = text;
    change.text = value;
    if (what == "percent") {
        const auto percent = ReadDecimalNumber(value);
        if (!percent) {
            return Named(name, text) + ": " + QuotedText(value) + " " + std::string(kNotAPercent);
        }
        change.kind = Change::Kind::Percent;
        change.percent = *percent;
    } else if (what == "direction") {
        const auto direction = ReadDirection(value);
        if (!direction) {
            return Named(name, text) + ": expected direction=ccw or direction=cw";
        }
        change.kind = Change::Kind::Direction;
        change.direction = *direction;
    } else {
        return wrongForm;
    }
    options.changes.push_back(std::move(change));
    return {};
}

// A whole number of 1 or more into one of the options' counts.
template <std::int64_t SimOptions::*Count>
std::string ReadCount(std::string_view name, std::string_view value, SimOptions& options) {
    const auto number = ReadWholeNumber(value);
    if (!number) {
        return Named(name, value) + ": expected a whole number, 1 or more";
    }
    options.*Count = *number;
    return {};
}

std::string ReadTicks(std::string_view name, std::string_view value, SimOptions& options) {
    const auto number = ReadWholeNumber(value);
    if (!number || *number > kMostTicks) {
        return Named(name, value) + ": expected a whole number from 1 to " +
               std::to_string(kMostTicks) + " (" + std::string(kMostTicksWhy) + ")";
    }
    options.ticks = *number;
    return {};
}

std::string ReadTurns(std::string_view name, std::string_view value, SimOptions& options) {
    const auto number = ReadWholeNumber(value);
    const std::string expected =
        water::OutsideBounds(water::kTurnsBounds, number ? static_cast<double>(*number) : 0);
    if (!expected.empty()) {
        return Named(name, value) + ": " + expected;
    }
    options.turns = *number;
    return {};
}

template <std::int64_t SimOptions::*Count>
std::string ShowCount(const SimOptions& options) {
    return std::to_string(options.*Count);
}

// A number within what `bounds` allow into `into` (a double or an optional one), or the
// message that refuses it.
template <typename Number>
std::string ReadWithin(std::string_view name, std::string_view value, const water::Bounds& bounds,
                       Number& into) {
    const auto number = ReadDecimalNumber(value);
    if (!number) {
        return Named(name, value) + ": expected a number";
    }
    if (const std::string expected = water::OutsideBounds(bounds, *number); !expected.empty()) {
        return Named(name, value) + ": " + expected;
    }
    into = *number;
    return {};
}

// A length, a speed or a flow of the water settings, within what a real machine can be.
template <auto WaterSettings::*Setting, const water::Bounds& Bounds>
std::string ReadBounded(std::string_view name, std::string_view value, SimOptions& options) {
    return ReadWithin(name, value, Bounds, options.waterSettings.*Setting);
}

// A design figure's setting: what the figures are read against, not what the machine is.
template <auto water::DesignSettings::*Setting, const water::Bounds& Bounds>
std::string ReadDesign(std::string_view name, std::string_view value, SimOptions& options) {
    return ReadWithin(name, value, Bounds, options.design.*Setting);
}

// Percent-timer texts separated by commas, each read as --percent reads it.
std::string ReadPercentTable(std::string_view name, std::string_view value, SimOptions& options) {
    for (std::size_t start = 0;;) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string_view text = value.substr(start, comma - start);
        const auto percent = ReadDecimalNumber(text);
        if (!percent) {
            return Named(name, value) + ": " + QuotedText(text) + " " + std::string(kNotAPercent);
        }
        if (*percent < 0) {
            return Named(name, value) + ": " + QuotedText(text) +
                   ": below 0 the end tower never moves, so no turn would end";
        }
        options.percentTable.push_back({*percent, std::string(text)});
        if (comma == value.size()) {
            break;
        }
        start = comma + 1;
    }
    if (const std::string expected = water::OutsideBounds(
            water::kPercentTableRowsBounds, static_cast<double>(options.percentTable.size()));
        !expected.empty()) {
        return Named(name, value) + ": " + std::to_string(options.percentTable.size()) +
               " percents; " + expected;
    }
    return {};
}

template <double WaterSettings::*Setting>
std::string ShowPositive(const SimOptions& options) {
    return number_text::Shortest(options.waterSettings.*Setting);
}

// A file an output goes to.
template <std::optional<std::string> SimOptions::*Path>
std::string ReadPath(std::string_view name, std::string_view value, SimOptions& options) {
    if (value.empty()) {
        return std::string(name) + " needs a file name";
    }
    options.*Path = std::string(value);
    return {};
}

// A picture's file: PNG is all it can be, so a name that says otherwise is refused rather than
// given PNG bytes. A name without an extension (a pipe, a device) is taken as it is.
template <std::optional<std::string> SimOptions::*Path>
std::string ReadPngPath(std::string_view name, std::string_view value, SimOptions& options) {
    const std::string_view file = value.substr(value.find_last_of('/') + 1);
    const auto dot = file.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        std::string extension(file.substr(dot + 1));
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
        if (extension != "png") {
            return Named(name, value) + ": the picture is written as PNG: name it .png";
        }
    }
    return ReadPath<Path>(name, value, options);
}

// The panel's angles: the field's own degrees, whatever the model counts in.
constexpr water::Bounds kPanelAngleBounds{
    0, 360,
    "true degrees counter-clockwise from the start, the machine's 0 and 360 being one place"};

// One number `text` of an option's value `whole`, within `bounds`, into `into` (a double or an
// optional one); or the message that refuses it, quoting the part.
template <typename Number>
std::string ReadPart(std::string_view name, std::string_view whole, std::string_view text,
                     const water::Bounds& bounds, Number& into) {
    const auto number = ReadDecimalNumber(text);
    if (!number) {
        return Named(name, whole) + ": " + QuotedText(text) + " is not a number";
    }
    if (const std::string expected = water::OutsideBounds(bounds, *number); !expected.empty()) {
        return Named(name, whole) + ": " + QuotedText(text) + ": " + expected;
    }
    into = *number;
    return {};
}

// An angle of the panel, or the message that refuses it.
std::string ReadPanelAngle(std::string_view name, std::string_view whole, std::string_view text,
                           std::optional<double>& into) {
    std::string error = ReadPart(name, whole, text, kPanelAngleBounds, into);
    if (error.empty() && *into == 0) {
        into = 0.0;  // "-0" is the angle 0, and every report gives it back as 0
    }
    return error;
}

// Empty for a sector the panel takes, else the message that refuses `text`.
std::string SectorTooNarrow(std::string_view name, std::string_view whole, std::string_view text,
                            double from, double to, std::string_view why) {
    const double degrees = SectorDegrees(from, to);
    const std::string refused = Named(name, whole) + (text == whole ? "" : ": " + QuotedText(text));
    if (degrees == 0) {
        return refused +
               ": the two angles are one place, which leaves no sector (0 and 360 are one place)";
    }
    if (degrees < kLeastSectorDegrees) {
        return refused + ": a sector of " + number_text::Shortest(degrees) +
               " degrees, narrower than " + number_text::Shortest(kLeastSectorDegrees) + ": " +
               std::string(why);
    }
    return {};
}

std::string ReadReverseAt(std::string_view name, std::string_view value, SimOptions& options) {
    const auto comma = value.find(',');
    if (comma == std::string_view::npos) {
        return Named(name, value) + ": expected two angles, A,B";
    }
    PanelSettings& panel = options.panel;
    if (std::string error = ReadPanelAngle(name, value, value.substr(0, comma), panel.reverseFrom);
        !error.empty()) {
        return error;
    }
    if (std::string error = ReadPanelAngle(name, value, value.substr(comma + 1), panel.reverseTo);
        !error.empty()) {
        return error;
    }
    return SectorTooNarrow(name, value, value, *panel.reverseFrom, *panel.reverseTo,
                           "the end tower would turn back at nearly every step");
}

// The end gun: its throw and its flow, each within what real guns do.
std::string ReadEndGun(std::string_view name, std::string_view value, SimOptions& options) {
    const auto comma = value.find(',');
    if (comma == std::string_view::npos) {
        return Named(name, value) + ": expected the throw and the flow, THROW,FLOW";
    }
    water::EndGun gun;
    for (std::string error :
         {ReadPart(name, value, value.substr(0, comma), water::kGunThrowBounds, gun.throwRadius),
          ReadPart(name, value, value.substr(comma + 1), water::kGunFlowBounds, gun.flow)}) {
        if (!error.empty()) {
            return error;
        }
    }
    options.waterSettings.endGun = gun;
    return {};
}

// The end gun's sectors, A-B[,C-D...], each counter-clockwise from A to B.
std::string ReadEndGunOn(std::string_view name, std::string_view value, SimOptions& options) {
    for (std::size_t start = 0;;) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string_view text = value.substr(start, comma - start);
        const auto dash = text.find('-');
        if (dash == std::string_view::npos || dash == 0) {
            return Named(name, value) + ": " + QuotedText(text) +
                   ": expected a sector, A-B, counter-clockwise from A to B, each from 0 to 360";
        }
        std::optional<double> from, to;
        for (auto [part, into] :
             {std::pair{text.substr(0, dash), &from}, std::pair{text.substr(dash + 1), &to}}) {
            if (std::string error = ReadPanelAngle(name, value, part, *into); !error.empty()) {
                return error;
            }
        }
        if (std::string error = SectorTooNarrow(name, value, text, *from, *to,
                                                "the gun would be on for a step or two");
            !error.empty()) {
            return error;
        }
        options.endGunOn.emplace_back(*from, *to);
        if (comma == value.size()) {
            return {};
        }
        start = comma + 1;
    }
}

template <bool SimOptions::*Flag>
std::string ReadFlag(std::string_view, std::string_view, SimOptions& options) {
    options.*Flag = true;
    return {};
}

std::string ReadNothing(std::string_view, std::string_view, SimOptions&) {
    return {};
}

const Option kOptions[] = {
    {"--ticks", "N", OptionMode::TickRun, ReadTicks, nullptr,
     "run N timer events (required; from 1 to 1000000000: 58 days of the window's 5~ms timer, "
     "which take up to an hour to run; a run longer than a second shows its progress on a "
     "terminal)",
     "veldrana-sim --ticks 7201"},
    {"--percent", "TEXT", OptionMode::Either,
     [](std::string_view name, std::string_view value, SimOptions& options) -> std::string {
         const auto percent = ReadDecimalNumber(value);
         if (!percent) {
             return Named(name, value) + " " + std::string(kNotAPercent);
         }
         options.percent = *percent;
         options.percentText = value;
         return {};
     },
     [](const SimOptions& options) { return options.percentText; },
     "the percent-timer text, read as the window's box reads it, with '.' as the decimal "
     "separator",
     "veldrana-sim --ticks 1000 --percent 60"},
    {"--direction", "ccw|cw", OptionMode::Either,
     [](std::string_view name, std::string_view value, SimOptions& options) -> std::string {
         const auto direction = ReadDirection(value);
         if (!direction) {
             return Named(name, value) + ": expected ccw or cw";
         }
         options.direction = *direction;
         return {};
     },
     [](const SimOptions& options) { return std::string(DirectionValue(options.direction)); },
     "the direction selected from the start: counter-clockwise or clockwise",
     "veldrana-sim --ticks 1000 --direction cw"},
    {"--reverse-at", "A,B", OptionMode::Either, ReadReverseAt, nullptr,
     "auto-reverse, as the panel's: the machine sweeps the sector counter-clockwise from A to "
     "B, reversing where the end tower reaches B travelling counter-clockwise and A travelling "
     "clockwise (from outside the sector it travels on to the far edge first); the angles are "
     "true degrees as the field reads them, counter-clockwise from the machine's start (east "
     "on the depth map), not the model's degrees (360 of which fall 0.18~degrees short of a "
     "turn), and the end tower reaches each within one step (0.05~model degrees). The water "
     "run starts at the edge its --direction sweeps from, its --turns counts sweeps, and its "
     "figures cover the sector alone, which must be at least as wide as the sprinklers wet "
     "across at the overhang tip (one wetted diameter of arc)",
     "veldrana-sim --ticks 20000 --reverse-at 0,90 --summary\n"
     "veldrana-sim --water --reverse-at 0,180",
     ParsedCommand::Action::Run, &kPanelAngleBounds},
    {"--stop-at", "A", OptionMode::Either,
     [](std::string_view name, std::string_view value, SimOptions& options) {
         return ReadPanelAngle(name, value, value, options.panel.stopAt);
     },
     nullptr,
     "the machine stops where the end tower reaches A (true degrees, as --reverse-at), from "
     "either side: the run of ticks ends with that tick; the water run lays one pass from the "
     "start to A, with --turns 1 and without --reverse-at, over a sector as wide as the "
     "sprinklers wet across at the overhang tip at least",
     "veldrana-sim --ticks 20000 --stop-at 45 --summary\n"
     "veldrana-sim --water-map quarter.png --stop-at 90",
     ParsedCommand::Action::Run, &kPanelAngleBounds},
    {"--every", "K", OptionMode::TickRun, ReadCount<&SimOptions::every>,
     ShowCount<&SimOptions::every>, "write only the ticks that are multiples of K",
     "veldrana-sim --ticks 10000000 --every 100000"},
    {"--from", "T", OptionMode::TickRun, ReadCount<&SimOptions::from>, ShowCount<&SimOptions::from>,
     "write only ticks T and later", "veldrana-sim --ticks 7300 --from 7195"},
    {.name = "--change",
     .argument = "TICK:percent=TEXT\nTICK:direction=ccw|cw",
     .mode = OptionMode::TickRun,
     .read = ReadChange,
     .show = nullptr,
     .help = "the percent-timer text becomes TEXT just before tick TICK (1..N), and tick TICK "
             "already uses it; or that direction is selected just before tick TICK (1..N), and "
             "as it is read at the end of tick TICK it first moves tick TICK+1. May be given "
             "more than once.",
     .examples = "veldrana-sim --ticks 2000 --change 1000:percent=30\n"
                 "veldrana-sim --ticks 2000 --change 1000:direction=cw",
     .merges = true},
    {"--summary", "", OptionMode::TickRun, ReadFlag<&SimOptions::summary>, nullptr,
     "print a short report of the whole run instead of the CSV: moving ticks of the end tower, "
     "turns (with --reverse-at, the travel in turns' worth), starts and releases and the "
     "largest bends of the inner towers, ticks per turn, final angles and latches",
     "veldrana-sim --ticks 20000 --percent 30 --summary"},
    {"--plot",
     "FILE.png",
     OptionMode::TickRun,
     ReadPngPath<&SimOptions::plotPath>,
     nullptr,
     "draw the tower angles and the misalignments of the written ticks into a PNG picture "
     "instead of printing the CSV (may be combined with --summary)",
     "veldrana-sim --ticks 3000 --percent 60 --plot run.png",
     ParsedCommand::Action::Run,
     nullptr,
     {},
     {kPlotWidth, kPlotHeight}},

    {"--water", "", OptionMode::WaterOutput, ReadFlag<&SimOptions::water>, nullptr,
     "print the water figures: time per turn, mean gross depth against Q*T/A and against the "
     "rule depth(100)~x~100/p, CU and DU along travel at the three towers' radii, the ASABE "
     "S436.1 Heermann-Hein CU on four radial lines and on 360, the whole field's CU, the end "
     "tower's distance per percent-timer cycle over the wetted radius, and the design "
     "figures: the application rates the sprinklers lay (beside a dense line's), the depth "
     "one stop of the end tower lays, system capacity and net depth (see Formulas below); "
     "with --reverse-at or --stop-at the sector's figures and its edges, with --end-gun the "
     "gun's band",
     "veldrana-sim --water --percent 50"},
    {"--water-map",
     "FILE.png",
     OptionMode::WaterOutput,
     ReadPngPath<&SimOptions::waterMapPath>,
     nullptr,
     "draw the field from above, depth as colour with a scale in mm, into a PNG picture",
     "veldrana-sim --water-map field.png --percent 50",
     ParsedCommand::Action::Run,
     nullptr,
     {},
     {kWaterMapWidth, kWaterMapHeight}},
    {"--water-csv", "FILE", OptionMode::WaterOutput, ReadPath<&SimOptions::waterCsvPath>, nullptr,
     "write the grid as CSV, one row per cell centre (metres from the pivot, x east, y north), "
     "under the header",
     "veldrana-sim --water-csv field.csv --percent 20", ParsedCommand::Action::Run, nullptr,
     kGridCsvHeader},
    {"--water-profile", "FILE", OptionMode::WaterOutput, ReadPath<&SimOptions::waterProfilePath>,
     nullptr,
     "write the depth against the radius as CSV, one row a metre, each of cans every metre of "
     "arc on that circle (a few hundred rows, where the grid has a row per cell; no CU where the "
     "mean depth is a trace), under the header",
     "veldrana-sim --water-profile profile.csv --percent 30", ParsedCommand::Action::Run, nullptr,
     kProfileCsvHeader},
    {"--turns", "N", OptionMode::WaterSetting, ReadTurns, ShowCount<&SimOptions::turns>,
     "whole turns of the end tower; with --reverse-at, sweeps of its sector (there and back "
     "is 2)",
     "veldrana-sim --water --turns 3", ParsedCommand::Action::Run, &water::kTurnsBounds},
    {"--span-length", "M", OptionMode::WaterSetting,
     ReadBounded<&WaterSettings::spanLength, water::kSpanLengthBounds>,
     ShowPositive<&WaterSettings::spanLength>, "metres between neighbouring towers",
     "veldrana-sim --water --span-length 40", ParsedCommand::Action::Run,
     &water::kSpanLengthBounds},
    {"--end-speed", "M", OptionMode::WaterSetting,
     ReadBounded<&WaterSettings::endSpeed, water::kEndSpeedBounds>,
     [](const SimOptions& options) {
         return number_text::Shortest(
             options.waterSettings.endSpeed.value_or(water::kDefaultEndSpeed));
     },
     "the end tower's speed at percent 100, m/min; with the span length it fixes a tick's "
     "length, as a moving tick turns the end tower 0.05 model degrees",
     "veldrana-sim --water --end-speed 2.5", ParsedCommand::Action::Run, &water::kEndSpeedBounds},
    {"--cycle-seconds", "S", OptionMode::WaterSetting,
     ReadBounded<&WaterSettings::cycleSeconds, water::kCycleSecondsBounds>, nullptr,
     "the length of a percent-timer cycle (334 ticks) instead of --end-speed",
     "veldrana-sim --water --cycle-seconds 60", ParsedCommand::Action::Run,
     &water::kCycleSecondsBounds},
    {"--flow", "Q", OptionMode::WaterSetting, ReadBounded<&WaterSettings::flow, water::kFlowBounds>,
     ShowPositive<&WaterSettings::flow>, "the system's flow, m3/h",
     "veldrana-sim --water --flow 120", ParsedCommand::Action::Run, &water::kFlowBounds},
    {"--sprinkler-spacing", "S", OptionMode::WaterSetting,
     ReadBounded<&WaterSettings::sprinklerSpacing, water::kSpacingBounds>,
     ShowPositive<&WaterSettings::sprinklerSpacing>,
     "metres between sprinklers, the outermost S/2 inside the overhang tip, each with a flow "
     "in proportion to its radius",
     "veldrana-sim --water --sprinkler-spacing 2", ParsedCommand::Action::Run,
     &water::kSpacingBounds},
    {"--wetted-radius", "W", OptionMode::WaterSetting,
     ReadBounded<&WaterSettings::wettedRadius, water::kWettedRadiusBounds>,
     ShowPositive<&WaterSettings::wettedRadius>, "each sprinkler's wetted radius, m",
     "veldrana-sim --water --percent 50 --wetted-radius 16", ParsedCommand::Action::Run,
     &water::kWettedRadiusBounds},
    {"--pattern", "elliptical|triangular", OptionMode::WaterSetting,
     [](std::string_view name, std::string_view value, SimOptions& options) -> std::string {
         const auto pattern = ReadPattern(value);
         if (!pattern) {
             return Named(name, value) + ": expected elliptical or triangular";
         }
         options.waterSettings.pattern = *pattern;
         return {};
     },
     [](const SimOptions& options) {
         return std::string(PatternName(options.waterSettings.pattern));
     },
     "the depth rate at distance d from a sprinkler: sqrt(1~-~(d/W)^2) or 1~-~d/W",
     "veldrana-sim --water --pattern triangular"},
    {"--cell-size", "C", OptionMode::WaterSetting,
     ReadBounded<&WaterSettings::cellSize, water::kCellSizeBounds>,
     ShowPositive<&WaterSettings::cellSize>, "the grid's cells, m",
     "veldrana-sim --water-csv field.csv --cell-size 2", ParsedCommand::Action::Run,
     &water::kCellSizeBounds},
    {"--end-gun", "THROW,FLOW", OptionMode::WaterSetting, ReadEndGun, nullptr,
     "a part-circle end gun on the overhang tip: it throws THROW m over the half circle facing "
     "away from the pivot, with the sprinklers' --pattern, and while on (see --end-gun-on) "
     "adds FLOW m3/h, from 1 to 500 (end guns pump about 10 to 150 m3/h), to the system's "
     "flow. It wets a band beyond the tip's circle, which the report gives apart: its area, "
     "the time the gun is on, its depth and uniformity, and the gun's rate. --cell-size at "
     "most THROW over 1.41. THROW in metres",
     "veldrana-sim --water --end-gun 25,30", ParsedCommand::Action::Run, &water::kGunThrowBounds},
    {.name = "--end-gun-on",
     .argument = "A-B[,C-D...]",
     .mode = OptionMode::WaterSetting,
     .read = ReadEndGunOn,
     .show = nullptr,
     .help = "the end gun is on while the overhang tip is in one of these sectors and in the "
             "sector irrigated, each counter-clockwise from A to B in true degrees (as "
             "--reverse-at), each with at least the width of the gun's half circle (twice its "
             "throw of arc at the overhang tip) within the sector irrigated; they may not "
             "overlap. Without it the gun is on all the way",
     .examples = "veldrana-sim --water --end-gun 25,30 --end-gun-on 30-60,120-150",
     .bounds = &kPanelAngleBounds,
     .merges = true},
    {"--efficiency", "PERCENT", OptionMode::WaterSetting,
     ReadDesign<&water::DesignSettings::efficiency, water::kEfficiencyBounds>,
     [](const SimOptions& options) { return number_text::Shortest(options.design.efficiency); },
     "the application efficiency: the share of the gross depth the root zone gets, which "
     "gives the net depth",
     "veldrana-sim --water --efficiency 80", ParsedCommand::Action::Run, &water::kEfficiencyBounds},
    {"--soil-intake", "MM_PER_H", OptionMode::WaterSetting,
     ReadDesign<&water::DesignSettings::soilIntake, water::kSoilIntakeBounds>, nullptr,
     "the soil's basic intake rate: the report names where the sprinklers' rate on the lateral "
     "exceeds it, where run-off is expected, and those rings' share of the area",
     "veldrana-sim --water --soil-intake 25", ParsedCommand::Action::Run,
     &water::kSoilIntakeBounds},
    {.name = "--percent-table",
     .argument = "LIST",
     .mode = OptionMode::WaterSetting,
     .read = ReadPercentTable,
     .show = nullptr,
     .help = "percent-timer texts separated by commas: the report adds a table with a row for "
             "each, its time per turn, gross depth and net depth, from the model's ticks alone "
             "(no more water is laid)",
     .examples = "veldrana-sim --water --percent-table 10,20,30,40,50,60,70,80,90,100",
     .bounds = &water::kPercentTableRowsBounds,
     .merges = true},
    {"--depth-scale", "MM", OptionMode::WaterSetting,
     ReadDesign<&water::DesignSettings::depthScale, water::kDepthScaleBounds>, nullptr,
     "the depth at the top of the depth map's colour scale, so that maps of different runs "
     "compare; deeper cells take the top colour (without it the scale reaches the deepest "
     "cell)",
     "veldrana-sim --water-map field.png --depth-scale 40", ParsedCommand::Action::Run,
     &water::kDepthScaleBounds},

    {"--decimal-comma", "", OptionMode::EveryCsv,
     [](std::string_view, std::string_view, SimOptions& options) -> std::string {
         options.csvMarks = kDecimalComma;
         return {};
     },
     nullptr,
     "write every CSV, the ticks' on standard output and the water's files (--water-csv, "
     "--water-profile), with ';' between fields and ',' as the decimal mark, as spreadsheets "
     "in Portuguese read them; the numbers keep their digits",
     "veldrana-sim --ticks 7201 --every 100 --decimal-comma\n"
     "veldrana-sim --water-profile perfil.csv --decimal-comma"},
    {"--help", "", OptionMode::Answer, ReadNothing, nullptr,
     "show this help and exit (-h and /? too)", "", ParsedCommand::Action::Help},
    {"--version", "", OptionMode::Answer, ReadNothing, nullptr, "show the version and exit", "",
     ParsedCommand::Action::Version},
};

}  // namespace

std::span<const Option> AllOptions() {
    return kOptions;
}

const Option* FindOption(std::string_view name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [name](const Option& option) { return option.name == name; });
    return found == std::end(kOptions) ? nullptr : &*found;
}

std::string OptionText(const Option& option) {
    std::string text(option.help);
    if (option.show != nullptr) {
        text += " (default~" + option.show(SimOptions{}) + ")";
    }
    if (option.bounds != nullptr) {
        text += "; from " + number_text::Shortest(option.bounds->least) + " to " +
                number_text::Shortest(option.bounds->most) + ": " + std::string(option.bounds->why);
    }
    if (!option.csvHeader.empty()) {
        text += " ";
        text += option.csvHeader;
    }
    if (option.picture.width > 0) {
        text += "; the picture is " + std::to_string(option.picture.width) + "~x~" +
                std::to_string(option.picture.height) + " pixels";
    }
    return text;
}

std::string RepeatText() {
    std::vector<std::string_view> lists;
    for (const Option& option : kOptions) {
        if (option.merges) {
            lists.push_back(option.name);
        }
    }
    std::string names;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        names += i == 0 ? "" : i + 1 < lists.size() ? ", " : " and ";
        names += lists[i];
    }
    return "An option that takes a value is given once, a second value being refused; but the "
           "lists, " +
           names + ", may be given again, each adding its values to the ones before.";
}

std::string Named(std::string_view name, std::string_view value) {
    return std::string(name) + " " + QuotedText(value);
}

}  // namespace veldrana_sim
