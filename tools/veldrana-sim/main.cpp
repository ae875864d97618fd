// veldrana-sim: runs the machine without a window. This file only reads the command line and
// hands it to the command it asks for: a run of ticks (TickCommand) or the water on the field
// (WaterCommand).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Drawing.h"
#include "ProgramExit.h"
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

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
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
