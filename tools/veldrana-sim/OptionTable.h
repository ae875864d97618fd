#pragma once

#include <span>
#include <string>
#include <string_view>

#include "SimOptions.h"

// Every option of veldrana-sim, declared once: the parser, --help and the defaults it prints
// all come from this table.
namespace veldrana_sim {

// Which command an option belongs to.
enum class OptionMode {
    TickRun,       // only a run of ticks takes it
    Either,        // a run of ticks and the water on the field alike
    WaterOutput,   // asks for the water on the field
    WaterSetting,  // a setting of the water on the field: needs a water output
    EveryCsv,      // how every CSV is written, a run of ticks' and the water's alike
    Answer,        // --help, --version: answered at once, nothing is run
};

// A picture's size in pixels; 0 x 0: the option draws none.
struct PictureSize {
    int width = 0, height = 0;
};

struct Option {
    std::string_view name;      // "--ticks"
    std::string_view argument;  // the value's name in --help, one form a line; empty: a flag
    OptionMode mode;
    // Stores the value (empty for a flag) in `options`; returns a one-line message naming the
    // option (`name`) when the value is wrong.
    std::string (*read)(std::string_view name, std::string_view value, SimOptions& options);
    // The option's value in `options`, as a command line would give it. --help shows it for
    // options nobody set as the default; null: the option has none.
    std::string (*show)(const SimOptions& options);
    std::string_view help;                                      // one paragraph; --help wraps it
    std::string_view examples;                                  // one command a line
    ParsedCommand::Action answer = ParsedCommand::Action::Run;  // for OptionMode::Answer
    // What a real machine can be, which --help states after the default; null: no bounds.
    const water::Bounds* bounds = nullptr;
    // The header of the CSV the option writes, which its text ends with; empty: none.
    std::string_view csvHeader = {};
    // The size of the picture the option draws, which its text states.
    PictureSize picture = {};
    // A list: given again, its values add to the ones before. A second value of any other
    // option is refused, as a slip (a flag, which has none, may be given again).
    bool merges = false;
};

// In the order --help lists them.
std::span<const Option> AllOptions();

// The option named `name` ("--ticks"), or null.
const Option* FindOption(std::string_view name);

// What --help and the manual page say of `option`: its help, the default it takes when not
// given, its bounds, the header of the CSV it writes and the size of the picture it draws. A '~' is
// a space where no line may break.
std::string OptionText(const Option& option);

// What --help and the manual page say of an option given twice, naming the lists.
std::string RepeatText();

// "--name 'value'", the value quoted as messages quote it.
std::string Named(std::string_view name, std::string_view value);

}  // namespace veldrana_sim
