// veldrana-sim: runs the machine without a window. This file only reads the command line and
// hands it to the command it asks for: a run of ticks (TickCommand) or the water on the field
// (WaterCommand).
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Drawing.h"
#include "ProgramExit.h"
#include "ProgramStart.h"
#include "SimOptions.h"
#include "TickCommand.h"
#include "WaterCommand.h"

#ifndef _WIN32
#include <fcntl.h>
#endif

using namespace veldrana_sim;

namespace {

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

// -h and /? ask for the help as --help does, as they do of many tools.
std::string_view Canonical(std::string_view arg) {
    return arg == "-h" || arg == "/?" ? "--help" : arg;
}

int Run(const std::vector<std::string>& given) {
    if (given.empty()) {
        // Started with nothing to do (from Explorer, say): how to start it.
        std::fprintf(stderr, "%s%s", std::string(UsageText()).c_str(),
                     "veldrana-sim --help lists the options.\n");
        return kUsageError;
    }
    std::vector<std::string_view> args;
    for (const std::string& arg : given) {
        args.push_back(Canonical(arg));
    }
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
    const SimOptions& options = command.options;
    for (const auto& [path, option] : {std::pair{&options.plotPath, "--plot"},
                                       std::pair{&options.waterMapPath, "--water-map"}}) {
        if (*path && !PicturesAvailable()) {
            return Fail(kUsageError, std::string(option) +
                                         " is not available in this build (it draws with Qt, "
                                         "which the Windows and WebAssembly builds do not "
                                         "have)");
        }
    }
    return options.WaterRun() ? RunWaterCommand(options) : RunTickCommand(options);
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    const int status = Run(ProgramArguments(argc, argv));
    HoldOwnConsole();
    return status;
}
