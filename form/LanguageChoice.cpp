#include "LanguageChoice.h"

#include <string_view>

#include "PrintableText.h"

namespace {

using form1_texts::AcceptedCodes;
using form1_texts::LanguageOfCode;
using printable_text::QuotedText;

constexpr std::string_view kOption = "--lang";

LanguageChoice Refusal(const std::string& line) {
    return {LanguageChoice::Action::Refuse, form1_texts::kDefaultLanguage, "veldrana: " + line};
}

LanguageChoice UnknownLanguage(const std::string& code, const std::string& where) {
    return Refusal("unknown language " + QuotedText(code) + " " + where +
                   " (accepted: " + AcceptedCodes() + ")");
}

}  // namespace

LanguageChoice ChooseLanguage(const std::vector<std::string>& arguments,
                              const std::optional<std::string>& variable, OtherArguments others) {
    std::optional<std::string> given;  // the last --lang wins
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            return {LanguageChoice::Action::Help, form1_texts::kDefaultLanguage, LanguageUsage()};
        }
        if (argument == kOption) {
            if (i + 1 == arguments.size()) {
                return Refusal("--lang needs a language (accepted: " + AcceptedCodes() + ")");
            }
            given = arguments[++i];
        } else if (argument.starts_with(std::string(kOption) + "=")) {
            given = argument.substr(kOption.size() + 1);
        } else if (others == OtherArguments::Refuse) {
            return Refusal("unknown argument " + QuotedText(argument) + " (see veldrana --help)");
        }
    }
    if (given) {
        if (const auto language = LanguageOfCode(*given)) {
            return {LanguageChoice::Action::Run, *language, {}};
        }
        return UnknownLanguage(*given, "for --lang");
    }
    if (variable && !variable->empty()) {
        if (const auto language = LanguageOfCode(*variable)) {
            return {LanguageChoice::Action::Run, *language, {}};
        }
        return UnknownLanguage(*variable, std::string("in ") + kLanguageVariable);
    }
    return {};
}

std::string LanguageUsage() {
    std::string languages;
    for (const form1_texts::LanguageCode& entry : form1_texts::kLanguages) {
        languages += "               " + std::string(entry.Code) + "  " + std::string(entry.Name) +
                     (entry.Id == form1_texts::kDefaultLanguage ? " (the default)\n" : "\n");
    }
    return "Usage: veldrana [--lang " + AcceptedCodes("|") +
           "]\n"
           "Shows a centre-pivot irrigation machine from above, with its operator's panel.\n"
           "\n"
           "  --lang LANG  the window's language:\n" +
           languages +
           "  --help       prints this help and exits\n"
           "\n"
           "Without --lang, the environment variable " +
           kLanguageVariable +
           " chooses the language; the command\n"
           "line wins. The decimal separator follows the locale whatever the language.\n";
}
