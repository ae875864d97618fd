#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LanguageChoice.h"
#include "Unit1.h"
#include "WindowApplication.h"

namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> LanguageVariable() {
    const char* value = std::getenv(kLanguageVariable);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Ends the program when the choice says so: the usage to stdout, or the refusal's one line
// to stderr with status 2.
std::optional<int> Finished(const LanguageChoice& choice) {
    switch (choice.What) {
        case LanguageChoice::Action::Help:
            std::fputs(choice.Message.c_str(), stdout);
            return choice.ExitStatus();
        case LanguageChoice::Action::Refuse:
            std::fprintf(stderr, "%s\n", choice.Message.c_str());
            return choice.ExitStatus();
        case LanguageChoice::Action::Run:
            break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and a wrong language are answered before Qt starts, which needs a display.
    if (const auto status = Finished(
            ChooseLanguage(Arguments(argc, argv), LanguageVariable(), OtherArguments::Leave))) {
        return *status;
    }
    PrepareWindowEnvironment();
    QApplication application(argc, argv);
    // Qt has taken its own options (-platform and the like): whatever is left is ours alone.
    const LanguageChoice choice =
        ChooseLanguage(Arguments(argc, argv), LanguageVariable(), OtherArguments::Refuse);
    if (const auto status = Finished(choice)) {
        return *status;
    }
    PrepareWindowApplication(application);

    TForm1 Form1(nullptr, choice.Language);
    Form1.show();
    return application.exec();
}
