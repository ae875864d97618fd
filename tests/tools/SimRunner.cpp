#include "SimRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

extern char** environ;

namespace sim_test {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "veldrana-sim-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

RunSetup WithEnvironment(Environment environment) {
    RunSetup setup;
    setup.environment = std::move(environment);
    return setup;
}

RunSetup WithOutput(StandardOutput out) {
    RunSetup setup;
    setup.out = out;
    return setup;
}

RunSetup ReadingFifo(const fs::path& fifo) {
    RunSetup setup;
    setup.fifo = fifo;
    return setup;
}

namespace {

// Reads what arrives on `fds` until the child has exited and they are drained.
int CollectUntilExit(pid_t child, std::vector<pollfd> fds, std::vector<std::string*> into) {
    int status = 0;
    for (bool exited = false;;) {
        exited = exited || waitpid(child, &status, WNOHANG) == child;
        poll(fds.data(), fds.size(), exited ? 0 : 20);
        bool more = false;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            char chunk[65536];
            const ssize_t got = fds[i].fd < 0 ? 0 : read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                into[i]->append(chunk, static_cast<std::size_t>(got));
                more = true;
            }
        }
        if (exited && !more) {
            return status;
        }
    }
}

}  // namespace

Outcome RunSim(const std::vector<std::string>& args, const RunSetup& setup) {
    const TempFolder folder;
    const fs::path outPath = folder.Path() / "out", errPath = folder.Path() / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    switch (setup.out) {
        case StandardOutput::kFile:
            posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT,
                                             0600);
            break;
        case StandardOutput::kPipe:
        case StandardOutput::kReaderStops:
            EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
            fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
            break;
        case StandardOutput::kFull:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case StandardOutput::kClosed:
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);

    std::string program = VELDRANA_SIM_PROGRAM;
    std::vector<std::string> argStore = args;
    std::vector<char*> argv = {program.data()};
    for (std::string& arg : argStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        bool keep = true;
        for (const std::string& name : setup.environment.unset) {
            keep = keep && !entry.starts_with(name + "=");
        }
        if (keep) {
            envp.push_back(*variable);
        }
    }
    std::vector<std::string> added = setup.environment.add;
    for (std::string& entry : added) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // A named pipe is opened for reading before the program starts, so that its writer never
    // waits; nothing arrives before the program writes.
    Outcome outcome;
    const int fifo = setup.fifo ? open(setup.fifo->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    EXPECT_EQ(fifo < 0, !setup.fifo.has_value());

    pid_t child = 0;
    const int failure =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
    }
    if (failure != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return outcome;
    }
    // A reader that stops takes what first arrives (after at most a minute) and closes its end.
    auto stopReading = [](int& fd, std::string& into) {
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 60000);
        char first[10];
        const ssize_t got = read(fd, first, sizeof first);
        into.assign(first, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        close(fd);
        fd = -1;
    };
    if (setup.out == StandardOutput::kReaderStops) {
        stopReading(pipeEnds[0], outcome.out);
    }
    int fifoRead = fifo;
    if (setup.fifoReaderStops) {
        stopReading(fifoRead, outcome.fifo);
    }
    const int status = CollectUntilExit(child, {{pipeEnds[0], POLLIN, 0}, {fifoRead, POLLIN, 0}},
                                        {&outcome.out, &outcome.fifo});
    for (int fd : {pipeEnds[0], fifoRead}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (setup.out == StandardOutput::kFile) {
        outcome.out = ReadAll(outPath);
    }
    outcome.err = ReadAll(errPath);
    return outcome;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1) {
        parts.emplace_back(text.substr(start, at - start));
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

double ToDouble(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "'" << text << "'";
    return value;
}

std::map<std::string, std::string> ReadSummary(const std::string& text) {
    std::map<std::string, std::string> entries;
    std::string section;
    for (const std::string& line : Split(text, '\n')) {
        if (line.empty()) {
            continue;
        }
        if (line.front() != ' ') {
            section = line;
            continue;
        }
        const auto colon = line.find(':');
        EXPECT_NE(colon, std::string::npos) << line;
        const auto label = line.find_first_not_of(' ');
        const auto value = line.find_first_not_of(' ', colon + 1);
        entries[section + "/" + line.substr(label, colon - label)] =
            value == std::string::npos ? "" : line.substr(value);
    }
    return entries;
}

std::pair<mode_t, dev_t> FileKind(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return {status.st_mode & S_IFMT, status.st_rdev};
}

}  // namespace sim_test
