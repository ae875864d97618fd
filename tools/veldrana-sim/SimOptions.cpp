/*
 * Turns the command line into checked options or a one-line error, and writes the help text from
 * the same option table. The parser looks up each argument in that table and lets the entry's own
 * reader store the value; only when all are read are the options checked against each other, so
 * their order on the command line is free. Direction and pattern names sit in small arrays that
 * serve both reading and printing.
 */
#include "SimOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

#include "CsvRows.h"
#include "DecimalText.h"
#include "DutyCycle.h"
#include "NumberText.h"
#include "OptionTable.h"
#include "PrintableText.h"
#include "WaterRun.h"

namespace veldrana_sim {

using printable_text::QuotedText;

// Carries over only what a water run uses; ticks, changes and output paths stay behind.
// CheckWaterOptions tests the settings built here, so a run started from this function has the
// settings that were checked.
water::WaterRunSettings WaterRunOf(const SimOptions& options) {
    water::WaterRunSettings run;
    run.machine = options.waterSettings;
    run.percent = options.percent;
    run.direction = options.direction;
    run.turns = options.turns;
    run.panel = options.panel;
    run.endGunOn = options.endGunOn;
    return run;
}

namespace {

struct DirectionNames {
    std::int32_t direction;
    std::string_view value;  // on the command line
    std::string_view name;   // in words
};
// NamesOf picks a row by its position, so counter-clockwise must stay first and clockwise second.
// ReadDirection searches by value and does not depend on the order.
constexpr DirectionNames kDirections[] = {{kCounterClockwise, "ccw", "counter-clockwise"},
                                          {kClockwise, "cw", "clockwise"}};

const DirectionNames& NamesOf(std::int32_t direction) {
    // Any value but kClockwise gets the counter-clockwise row, so there is a row to return for
    // every number.
    return kDirections[direction == kClockwise ? 1 : 0];
}

struct PatternNames {
    water::Pattern pattern;
    std::string_view name;
};
constexpr PatternNames kPatterns[] = {{water::Pattern::Elliptical, "elliptical"},
                                      {water::Pattern::Triangular, "triangular"}};

// Starts from a fresh command, so options read before the error do not travel with it.
ParsedCommand Failure(std::string message) {
    ParsedCommand command;
    command.action = ParsedCommand::Action::Error;
    command.error = std::move(message);
    return command;
}

// The names of the options of `mode`, as a sentence lists them: "--a, --b and --c".
std::string OptionNames(OptionMode mode, std::string_view lastJoin = " and ") {
    std::vector<std::string_view> names;
    for (const Option& option : AllOptions()) {
        if (option.mode == mode) {
            names.push_back(option.name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The joining text depends on what is still to come: with three names the second gets ", "
        // and the third `lastJoin`, with two the second gets `lastJoin` at once. `lastJoin` brings
        // its own spaces.
        text += i == 0 ? "" : i + 1 < names.size() ? ", " : lastJoin;
        text += names[i];
    }
    return text;
}

// Why the water run refuses a sector too narrow for the water laid across it, naming the option
// that gave it.
std::string NarrowSectorText(const SimOptions& options, const water::NarrowSector& narrow) {
    using number_text::Fixed;
    using number_text::Shortest;
    const std::string sector = Shortest(narrow.sector.From()) + "-" + Shortest(narrow.sector.To());
    const std::string degrees =
        Shortest(narrow.degrees) + (narrow.degrees == 1 ? " degree" : " degrees");
    const std::string across = "the " + Fixed(narrow.leastDegrees, 2) + " degrees ";
    const std::string atTip = " m at the overhang tip's " + Shortest(narrow.tipRadius) + " m";
    // The same sector can be too narrow for three reasons, and each message opens with the option
    // to change: the gun's own sectors, the gun on all the way, or the panel's sector for the
    // sprinklers.
    if (narrow.setting == water::NarrowSector::Setting::GunOn) {
        return "--end-gun-on: the sector " + sector + " has " + degrees +
               " in the one irrigated, narrower than " + across + "the gun's half circle spans (" +
               Shortest(narrow.wetWidth) + atTip +
               "): most of its water would fall outside it, and the band's figures would "
               "describe nothing";
    }
    if (narrow.setting == water::NarrowSector::Setting::Gun) {
        // Setting::Gun must come only with an end gun set, as its throw and flow are read here.
        const water::EndGun& gun = *options.waterSettings.endGun;
        return "--end-gun '" + Shortest(gun.throwRadius) + "," + Shortest(gun.flow) +
               "': on all the way, the gun has the " + degrees + " of the sector irrigated (" +
               sector + "), narrower than " + across + "its half circle spans (" +
               Shortest(narrow.wetWidth) + atTip +
               "): most of its water would fall outside it, and the band's figures would "
               "describe nothing";
    }
    const PanelSettings& panel = options.panel;
    // Without auto-reverse the sector is put down to --stop-at, so stopAt must hold a value by
    // then.
    const std::string option = panel.Reverses() ? "--reverse-at '" + Shortest(*panel.reverseFrom) +
                                                      "," + Shortest(*panel.reverseTo) + "'"
                                                : "--stop-at '" + Shortest(*panel.stopAt) + "'";
    return option + ": a sector of " + degrees + " (" + sector + "), narrower than " + across +
           "the sprinklers wet across (a wetted diameter of " + Shortest(narrow.wetWidth) + atTip +
           "): most of the water would fall outside it, and its figures would describe no field";
}

// The water options against each other and against the rest of the command line, once it
// has all been read. `tickOption` is the first option given that only a run of ticks takes,
// `setting` the first water setting given (each null if none).
std::string CheckWaterOptions(const SimOptions& options, const Option* tickOption,
                              const Option* setting) {
    // A water setting without a water output would have no effect, so it is refused rather than
    // ignored. An empty string means that nothing is wrong.
    if (!options.WaterRun()) {
        if (setting != nullptr) {
            return std::string(setting->name) + " needs " +
                   OptionNames(OptionMode::WaterOutput, " or ");
        }
        return {};
    }
    if (tickOption != nullptr) {
        return std::string(tickOption->name) + " does not combine with " +
               OptionNames(OptionMode::WaterOutput, " or ") + ", which run whole turns (--turns)";
    }
    // A water run ends by the end tower's travel, not after a number of ticks, so a percent at
    // which the tower never moves has to be refused before it starts.
    if (DutyCycleAt(options.percent).moving == 0) {
        return "--percent '" + options.percentText +
               "': below 0 the end tower never moves, so no turn would end";
    }
    // CheckRun goes first, so the sector's width is looked at only for a run whose settings
    // passed. The narrow sector comes back as figures, and the wording is added here, where the
    // option names are known.
    const water::WaterRunSettings run = WaterRunOf(options);
    if (std::string error = water::CheckRun(run); !error.empty()) {
        return error;
    }
    if (const auto narrow = water::NarrowSectorOf(run)) {
        return NarrowSectorText(options, *narrow);
    }
    return {};
}

// --help's layout: an option's help starts in this column, and no line is wider.
constexpr std::size_t kHelpColumn = 22;
// A single word longer than the room left on a fresh line is not split and does run past this
// width.
constexpr std::size_t kHelpWidth = 92;
constexpr std::string_view kExampleIndent = "                        ";

// Appends `paragraph` word by word from `column` on, the first line after `text`'s last. A
// '~' in it is a space where no line may break, as inside a formula.
void AppendWrapped(std::string& text, std::string_view paragraph, std::size_t column) {
    std::size_t lineStart = text.rfind('\n') + 1;  // npos + 1 is 0
    bool lineHasWord = false;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        // With no space left, find gives npos and min turns it into the paragraph's end; `at` then
        // steps past the end and the loop stops.
        const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
        const std::string_view word = paragraph.substr(at, space - at);
        at = space + 1;
        // The width counts everything since the last line break, including an option name that was
        // on the line before the call.
        const std::size_t width = text.size() - lineStart;
        // The 1 is the space before the word. At width 85 a word of 6 characters makes 92 and
        // still fits; one of 7 goes to the next line.
        if (lineHasWord && width + 1 + word.size() > kHelpWidth) {
            text += '\n';
            lineStart = text.size();
            lineHasWord = false;
        }
        if (!lineHasWord) {
            // Pads only as far as the column: an 11-character "  --ticks N" gets 11 spaces to
            // reach 22. Text already at or past the column gets none, as the subtraction would
            // wrap around below zero.
            text.append(column > text.size() - lineStart ? column - (text.size() - lineStart) : 0,
                        ' ');
        } else {
            text += ' ';
        }
        // The '~' becomes a space only as the word is written, after the split and the measuring.
        // It takes the same width, so the sums above still hold.
        std::replace_copy(word.begin(), word.end(), std::back_inserter(text), '~', ' ');
        lineHasWord = true;
    }
    text += '\n';
}

// One option's entry: each form of its argument, its help with the default it takes when not
// given, and its examples.
void AppendOption(std::string& text, const Option& option) {
    // The forms are separated by line breaks. The loop runs at least once because an option
    // without an argument has an empty list and still needs its name printed.
    std::string_view forms = option.argument;
    do {
        const std::size_t end = std::min(forms.find('\n'), forms.size());
        text += "  ";
        text += option.name;
        if (end > 0) {
            text += ' ';
            text += forms.substr(0, end);
        }
        forms.remove_prefix(std::min(end + 1, forms.size()));
        // The line ends here if another form follows, or if the name and a gap of two spaces would
        // pass the help column. A line of 20 characters keeps its help beside it; one of 21 has it
        // start on the next line.
        if (!forms.empty() || text.size() - (text.rfind('\n') + 1) + 2 > kHelpColumn) {
            text += '\n';
        }
    } while (!forms.empty());
    AppendWrapped(text, OptionText(option), kHelpColumn);
    // Examples are copied line by line and never wrapped, so each must be short enough as it
    // stands in the table.
    std::string_view examples = option.examples;
    while (!examples.empty()) {
        const std::size_t end = std::min(examples.find('\n'), examples.size());
        text += kExampleIndent;
        text += examples.substr(0, end);
        text += '\n';
        examples.remove_prefix(std::min(end + 1, examples.size()));
    }
}

// Entries come out in the table's order; the order of `modes` makes no difference.
void AppendOptions(std::string& text, std::initializer_list<OptionMode> modes) {
    for (const Option& option : AllOptions()) {
        if (std::find(modes.begin(), modes.end(), option.mode) != modes.end()) {
            AppendOption(text, option);
        }
    }
}

}  // namespace

// from_chars takes no leading space or '+', and stops at the first character that is not a digit,
// so "12a" fails on `stop != end`. A number too large for 64 bits sets `error`, and "-3" or "0"
// fails the test against 1.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadDecimalNumber(std::string_view text) {
    return decimal_text::ReadDecimal(text, ".");
}

// Matches the whole text in exact case: "CCW" gives nothing.
std::optional<std::int32_t> ReadDirection(std::string_view text) {
    const auto found = std::find_if(std::begin(kDirections), std::end(kDirections),
                                    [text](const DirectionNames& n) { return n.value == text; });
    return found == std::end(kDirections) ? std::nullopt : std::optional(found->direction);
}

std::string_view DirectionValue(std::int32_t direction) {
    return NamesOf(direction).value;
}

std::string_view DirectionName(std::int32_t direction) {
    return NamesOf(direction).name;
}

std::string DirectionNameAndValue(std::int32_t direction) {
    const DirectionNames& names = NamesOf(direction);
    return std::string(names.name) + " (" + std::string(names.value) + ")";
}

std::optional<water::Pattern> ReadPattern(std::string_view text) {
    const auto found = std::find_if(std::begin(kPatterns), std::end(kPatterns),
                                    [text](const PatternNames& n) { return n.name == text; });
    return found == std::end(kPatterns) ? std::nullopt : std::optional(found->pattern);
}

// Each pattern needs its row in kPatterns, as the search result is used directly.
std::string_view PatternName(water::Pattern pattern) {
    return std::find_if(std::begin(kPatterns), std::end(kPatterns),
                        [pattern](const PatternNames& n) { return n.pattern == pattern; })
        ->name;
}

// Reads from left to right and returns at the first error, so one message comes out however many
// arguments are wrong. The action stays Error until a branch sets another.
ParsedCommand ParseCommandLine(std::span<const std::string_view> args) {
    ParsedCommand command;
    SimOptions& options = command.options;
    const Option* tickOption = nullptr;  // the first option only a run of ticks takes
    const Option* setting = nullptr;     // the first setting of the water on the field
    std::vector<std::pair<const Option*, std::string_view>> given;  // values, as first given
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Splits at the first '=' only: "--name=a=b" has the name "--name" and the value "a=b".
        // Without an '=' the name is the whole argument, so a name shorter than the argument is
        // the sign of an attached value below.
        const std::string_view name = arg.substr(0, arg.find('='));
        const Option* option = FindOption(name);
        if (option == nullptr) {
            if (arg.starts_with("-")) {
                return Failure("unknown option " + QuotedText(arg) + " (see --help)");
            }
            return Failure("unexpected argument " + QuotedText(arg) + " (see --help)");
        }
        std::string_view value;
        if (option->argument.empty()) {
            if (name.size() < arg.size()) {
                return Failure(std::string(name) + " takes no value: " + QuotedText(arg));
            }
        } else if (name.size() < arg.size()) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it starts with, so a negative number can be a
            // value. Moving `i` on keeps the loop from looking that value up as an option.
            value = args[++i];
        } else {
            return Failure(std::string(name) + " needs a value (see --help)");
        }

        // An answer such as the help ends the reading at once: later arguments are not looked at
        // and --ticks is not asked for. An error further left has already been returned by then.
        if (option->mode == OptionMode::Answer) {
            command.action = option->answer;
            return command;
        }
        // Options without a value, and those that gather several, may be repeated. For the others
        // the table entry's address identifies the option, and the test comes before `read`, so a
        // repeat is reported as such even if its second value is malformed.
        if (!option->argument.empty() && !option->merges) {
            const auto first = std::find_if(given.begin(), given.end(),
                                            [option](const auto& g) { return g.first == option; });
            if (first != given.end()) {
                return Failure(std::string(option->name) + " given twice, " +
                               QuotedText(first->second) + " and " + QuotedText(value) +
                               ": give it once");
            }
            given.emplace_back(option, value);
        }
        if (const std::string error = option->read(option->name, value, options); !error.empty()) {
            return Failure(error);
        }
        // Keeps only the first option of each kind, so that a later conflict is reported by the
        // name the user gave first.
        if (option->mode == OptionMode::TickRun && tickOption == nullptr) {
            tickOption = option;
        }
        if (option->mode == OptionMode::WaterSetting && setting == nullptr) {
            setting = option;
        }
    }

    if (const std::string error = CheckWaterOptions(options, tickOption, setting); !error.empty()) {
        return Failure(error);
    }
    // A water run is complete here: the checks of ticks and changes below concern only a run of
    // ticks.
    if (options.WaterRun()) {
        command.action = ParsedCommand::Action::Run;
        return command;
    }
    if (options.ticks == 0) {
        return Failure("--ticks N is required (see --help)");
    }
    // Has to wait until all is read, since --ticks may come after --change. With --ticks 100 a
    // change at tick 101 is refused as outside 1..100. Looking before the sort names the first bad
    // one in command-line order.
    for (const Change& change : options.changes) {
        if (change.tick > options.ticks) {
            return Failure("--change " + QuotedText(change.argument) + ": tick " +
                           std::to_string(change.tick) + " is outside 1.." +
                           std::to_string(options.ticks));
        }
    }
    // The sort is stable so that changes at one tick keep the order they were given in: ticks 20,
    // 5, 20 become 5, then the first 20, then the second.
    std::stable_sort(options.changes.begin(), options.changes.end(),
                     [](const Change& a, const Change& b) { return a.tick < b.tick; });
    command.action = ParsedCommand::Action::Run;
    return command;
}

// The names come from the option table, so a new option of these modes joins the sentence by
// itself.
std::string WaterRunText() {
    return "the run goes on at " + OptionNames(OptionMode::Either) + "; " +
           OptionNames(OptionMode::TickRun) +
           " are not used with it. It ends when the end tower has travelled --turns whole turns "
           "(360 model degrees each, 7200 steps), or with --reverse-at has swept its sector "
           "--turns times, or with --stop-at has reached its angle.";
}

std::string_view VersionText() {
    // VELDRANA_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time; the returned view then points at text that lasts as long as the program.
    return "veldrana-sim " VELDRANA_VERSION "\n";
}

std::string_view UsageText() {
    return R"(Usage: veldrana-sim --ticks N [options]
       veldrana-sim --water | --water-map FILE.png | --water-csv FILE [water options]
)";
}

std::string HelpText() {
    std::string text(UsageText());
    text += R"(
Runs the Veldrana centre-pivot machine without a window, one timer event per tick, and
writes the run as CSV (the default), as a short summary, or as a picture; or works out the
water that whole turns of the machine lay on the field. The Windows and WebAssembly builds
draw no pictures: they refuse --plot and --water-map, which draw with Qt.

Each tick does what the window's timer does: it sets the percent timer from the current
text, advances the relative time, moves the towers, and then stores the selected direction
for the next tick. The first tick therefore runs with direction 0 and moves nothing.

)";
    AppendWrapped(text, RepeatText(), 0);
    text += "\nOptions (a value may also be written --name=VALUE):\n";
    // An option reaches the help only through its mode, so each mode has to appear in one of the
    // AppendOptions calls of this function.
    AppendOptions(text, {OptionMode::TickRun, OptionMode::Either});
    text += '\n';
    AppendWrapped(text, "Water on the field: " + WaterRunText(), 0);
    AppendOptions(text, {OptionMode::WaterOutput, OptionMode::WaterSetting});
    text += '\n';
    for (std::size_t i = 0; i < kFormulas.size(); ++i) {
        // Only the first paragraph carries the heading; all of them are indented by 2.
        AppendWrapped(text, (i == 0 ? "Formulas: " : "") + std::string(kFormulas[i]), 2);
    }
    text += '\n';
    AppendOptions(text, {OptionMode::EveryCsv, OptionMode::Answer});
    text += R"(
CSV: one row per written tick, after that tick's event, with this header:
  )";
    // Inserted from the constant, so the header shown here follows any change to it.
    text += kCsvHeader;
    text += R"(
Angles and headings are in model degrees, points in spans. The inner towers' points are
where the towers stood before the tick moved them (they lag their angles by one tick), and
direction is the one stored at the end of the tick, which moves the next tick. Numbers are
written in their shortest exact form with '.' as the decimal separator (',' and ';' between
fields with --decimal-comma).

Exit status: 0 done; 1 the picture or the output could not be written; 2 a wrong command
line (with a one-line message on standard error and nothing on standard output; with no
arguments at all, the usage lines above); 141 the reader of standard output stopped early
(`| head`), without a word. A named pipe nobody reads within 5 s is an output not written.
)";
    return text;
}

}  // namespace veldrana_sim
