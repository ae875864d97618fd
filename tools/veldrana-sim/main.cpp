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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#elif !defined(_WIN32)
#include <fcntl.h>
#include <csignal>
#endif

using namespace veldrana_sim;

namespace {

#ifdef __EMSCRIPTEN__
// node gives a standard stream it was started without /dev/null opened for reading and
// writing, where writes would vanish; a redirection to /dev/null opens it for one or the
// other. Such a stream is closed here, so that writing to it fails as on the other builds.
// clang-format off
EM_JS(void, NodeCloseMissingStream, (int fd), {
    try {
        var fs = require('fs');
        if (fs.readlinkSync('/proc/self/fd/' + fd) !== '/dev/null') {
            return;
        }
        var info = fs.readFileSync('/proc/self/fdinfo/' + fd, 'utf8').split(String.fromCharCode(10));
        info.forEach(function(line) {
            if (line.indexOf('flags:') === 0 && (parseInt(line.slice(6).trim(), 8) & 3) === 2) {
                FS.streams[fd] = null;
            }
        });
    } catch (e) {
    }
});
// clang-format on
#endif

// A standard stream the program was started without is held by /dev/null opened for reading:
// no file the program opens later can take its number, and writing to it still fails. A
// reader of standard output that stops early is told apart by the failed write (EPIPE), not
// by SIGPIPE, which node and Windows do not have: every build then ends alike.
void HoldClosedStandardStreams() {
#ifdef __EMSCRIPTEN__
    for (int fd = 1; fd <= 2; ++fd) {
        NodeCloseMissingStream(fd);
    }
#elif !defined(_WIN32)
    std::signal(SIGPIPE, SIG_IGN);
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
