#include "QtOptions.h"

#include <array>
#include <string_view>

namespace {

enum class Value {
    None,        // a switch: -reverse
    Next,        // the next argument: -platform offscreen
    NextOrJoin,  // the next argument or joined: -style fusion, -style=fusion
    Join,        // joined only: -dialogs=none
};

struct QtOption {
    std::string_view Name;
    Value Takes;
};

// Those of QCoreApplication, QGuiApplication and QApplication and of the platform plugins on
// X11 and Windows, as Qt 6's documentation lists them.
constexpr std::array<QtOption, 27> kQtOptions{{
    {"-platform", Value::Next},
    {"-platformpluginpath", Value::Next},
    {"-platformtheme", Value::Next},
    {"-plugin", Value::Next},
    {"-qwindowgeometry", Value::Next},
    {"-qwindowicon", Value::Next},
    {"-qwindowtitle", Value::Next},
    {"-session", Value::Next},
    {"-reverse", Value::None},
    {"-style", Value::NextOrJoin},
    {"-stylesheet", Value::NextOrJoin},
    {"-widgetcount", Value::None},
    {"-qmljsdebugger", Value::NextOrJoin},
    {"-testability", Value::None},
    // X11 (the xcb plugin).
    {"-display", Value::Next},
    {"-geometry", Value::Next},
    {"-name", Value::Next},
    {"-title", Value::Next},
    {"-icon", Value::Next},
    {"-visual", Value::Next},
    {"-ncols", Value::Next},
    {"-cmap", Value::None},
    {"-nograb", Value::None},
    {"-dograb", Value::None},
    {"-sync", Value::None},
    // Windows.
    {"-dialogs", Value::Join},
    {"-fontengine", Value::Join},
}};

// How many arguments from `arguments[i]` on are Qt's: 0, 1 or 2.
std::size_t QtTakes(const std::vector<std::string>& arguments, std::size_t i) {
    std::string_view argument = arguments[i];
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    for (const QtOption& option : kQtOptions) {
        if (argument == option.Name) {
            switch (option.Takes) {
                case Value::None:
                    return 1;
                case Value::Next:
                case Value::NextOrJoin:
                    return i + 1 < arguments.size() ? 2 : 0;
                case Value::Join:
                    return 0;
            }
        }
        const bool joins = option.Takes == Value::NextOrJoin || option.Takes == Value::Join;
        if (joins && argument.starts_with(option.Name) &&
            argument.substr(option.Name.size()).starts_with('=')) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> left;
    for (std::size_t i = 0; i < arguments.size();) {
        const std::size_t taken = QtTakes(arguments, i);
        if (taken == 0) {
            left.push_back(arguments[i]);
            ++i;
        } else {
            i += taken;
        }
    }
    return left;
}
