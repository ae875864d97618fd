#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LanguageChoice.h"
#include "QtOptions.h"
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
    // The whole command line is read before Qt starts: Qt needs a display and speaks about
    // its setting up, and a command line the program refuses needs neither. Qt's own options
    // are told apart here as Qt will take them; every other argument must be ours.
    const LanguageChoice choice = ChooseLanguage(WithoutQtOptions(Arguments(argc, argv)),
                                                 LanguageVariable(), OtherArguments::Refuse);
    if (const auto status = Finished(choice)) {
        return *status;
    }
    PrepareWindowEnvironment();
    QApplication application(argc, argv);
    PrepareWindowApplication(application);

    TForm1 Form1(nullptr, choice.Language);
    Form1.show();
    return application.exec();
}
