#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Form1Texts.h"

// The window's language, as the user chose it: `--lang CODE` (or `--lang=CODE`) on the
// command line, else the environment variable VELDRANA_LANG, else Portuguese. Never guessed
// from the system's locale: the window is Portuguese unless someone asked otherwise. Every
// desktop front-end reads its command line here, so each refuses and helps alike.

inline constexpr const char* kLanguageVariable = "VELDRANA_LANG";

struct LanguageChoice {
    enum class Action {
        Run,     // show the window in Language
        Help,    // print Message (the usage) and end successfully
        Refuse,  // report Message (one line) and end with status 2
    };
    Action What = Action::Run;
    form1_texts::Language Language = form1_texts::kDefaultLanguage;
    std::string Message;

    // The program's exit status when it ends here instead of running.
    int ExitStatus() const { return What == Action::Refuse ? 2 : 0; }
};

// What to do with an argument that is not the program's own.
enum class OtherArguments {
    // Left alone: a toolkit takes its own options from the same command line later (Qt's
    // `-platform`), and `--help` must work before it starts.
    Leave,
    // Refused: nothing else is meant to read them.
    Refuse,
};

// `arguments`: the command line without the program's name (UTF-8); `variable`:
// VELDRANA_LANG's value, none when it is not set (an empty value counts as not set).
LanguageChoice ChooseLanguage(const std::vector<std::string>& arguments,
                              const std::optional<std::string>& variable, OtherArguments others);

// The program's usage, several lines, each ending in a newline.
std::string LanguageUsage();
