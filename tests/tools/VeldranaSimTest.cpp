// Runs the real veldrana-sim program and checks what it writes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Starts the built simulator as a child process, gathers its exit status, standard output and
// standard error, and compares them with expected text, numbers and files. RunSim is the one way
// in: it applies a RunSetup to the child, waits for it to end and hands back an Outcome. Split,
// Csv and ReadSummary then turn the captured text into cells and labelled values, so that a test
// can ask for a tick and column or for a "Section/label" key. Tests share no state: RunSim
// captures into a temporary folder of its own, and a test that needs files on disk makes another.
// Expected numbers are written out by hand or, in a few tests, worked out again from a second
// run's output.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Filled by RunSim after the child has ended. A program that could not be started leaves the -1,
// which no finished run gives: an exit status is 0 to 255 and a death by signal is counted from
// 128 up.
struct Outcome {
    int exitCode = -1;
    // `out` stays empty when standard output was /dev/full or closed, since there is nothing to
    // read back. `err` is captured for each run that started, whatever the setup.
    std::string out, err;
    std::string fifo;  // what arrived on RunSetup::fifo
};

// Binary mode keeps the bytes as they are, which the picture checks and the exact text comparisons
// rely on. A file that is missing or cannot be opened gives "", the same as an empty one, so a
// caller that must tell them apart has to check for the file itself.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
  public:
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not a
    // string literal. It returns a pointer into that same buffer, and path_ takes its own copy
    // before `pattern` goes out of scope.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "veldrana-sim-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // The overload with an error_code is used because an exception leaving a destructor would end
    // the whole test program. A folder that cannot be removed is left behind without failing the
    // test.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // The reference is good for as long as the folder object lives, and the files below it are
    // deleted together with that object.
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Changes to the test's own environment for the program's run.
struct Environment {
    // Plain names without '='. RunSim matches them against the start of an entry with the '='
    // added, so "DISPLAY" removes DISPLAY but leaves WAYLAND_DISPLAY, which has to be listed by
    // itself.
    std::vector<std::string> unset;  // names to leave out
    // Appended after the inherited entries and not merged with them. To replace a variable, list
    // its name in `unset` too, as the tests do for QT_QPA_PLATFORM; otherwise the child would get
    // two entries of one name.
    std::vector<std::string> add;    // NAME=value entries
};

// Where the program's standard output goes.
enum class StandardOutput {
    kFile,         // a file, read into Outcome::out
    // Needed where the kind of standard output matters, as for a picture written to /dev/stdout. A
    // pipe holds a limited amount, so it has to be emptied during the run or a long output would
    // block the program.
    kPipe,         // a pipe, read into Outcome::out while the program runs
    kFull,         // /dev/full: every write fails
    // Descriptor 1 is free in the child, so the next file the program opens may be given that
    // number. The picture test with a closed output depends on this situation.
    kClosed,       // no standard output at all
    kReaderStops,  // a pipe whose reader takes the first bytes and goes, as `| head -c 10`
};

// The defaults describe a plain run: the test's own environment, standard output into a file, and
// no named pipe.
struct RunSetup {
    Environment environment;
    StandardOutput out = StandardOutput::kFile;
    // The pipe must exist before RunSim is called, because RunSim opens it without creating it.
    std::optional<fs::path> fifo;  // a named pipe read into Outcome::fifo while the program runs
    // Set this only together with `fifo`. Without one the reader would poll descriptor -1, which
    // poll ignores, and wait out its full minute.
    bool fifoReaderStops = false;  // its reader takes the first bytes and goes
};

// This helper and the two after it set one field and leave the others at their defaults. A run
// that needs two settings starts from one helper's result and changes it, as the broken-pipe test
// does with fifoReaderStops.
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

// Reads what arrives on `fds` until the child has exited and they are drained.
int CollectUntilExit(pid_t child, std::vector<pollfd> fds, std::vector<std::string*> into) {
    int status = 0;
    for (bool exited = false;;) {
        // Once the child has been collected, the short circuit keeps waitpid from being called
        // again; by then the process is gone and the call could only fail.
        exited = exited || waitpid(child, &status, WNOHANG) == child;
        // While the child runs, the 20 ms bound how late its exit is noticed, since poll does not
        // wake up for that. With both descriptors negative the call is simply a 20 ms sleep. After
        // the exit there is nothing to wait for, so the timeout is 0.
        poll(fds.data(), fds.size(), exited ? 0 : 20);
        bool more = false;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            char chunk[65536];
            // A result of 0 (no writer) and of -1 (nothing there at the moment) both count as no
            // data, so neither ends the loop by itself.
            const ssize_t got = fds[i].fd < 0 ? 0 : read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                into[i]->append(chunk, static_cast<std::size_t>(got));
                more = true;
            }
        }
        // The exit is looked for before the reads, so whatever the child wrote before ending is
        // already in the pipe by then. One pass after the exit must come back empty from both
        // descriptors before the loop stops: if 65536 bytes were read in the pass that saw the
        // exit, another pass follows for the rest.
        if (exited && !more) {
            return status;
        }
    }
}

// Works in a fixed order: describe the child's descriptors, build its argument and environment
// lists, open the named pipe, start the program, close the parent's copy of the write end, read
// until the child is gone, and only then read the capture files. It returns after the child has
// ended. Its checks are EXPECT_ and ADD_FAILURE because the ASSERT_ macros need a function that
// returns void.
Outcome RunSim(const std::vector<std::string>& args, const RunSetup& setup = {}) {
    // Declared first, so it is destroyed last, after both capture files have been read into the
    // outcome.
    const TempFolder folder;
    const fs::path outPath = folder.Path() / "out", errPath = folder.Path() / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // -1 stands for "no pipe". The reading loop and the closing loop at the end both skip negative
    // descriptors, so the other output kinds need no special case there.
    int pipeEnds[2] = {-1, -1};
    switch (setup.out) {
        case StandardOutput::kFile:
            posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT,
                                             0600);
            break;
        case StandardOutput::kPipe:
        case StandardOutput::kReaderStops:
            // Close-on-exec keeps the child from inheriting either end under its original number;
            // the copy made on descriptor 1 does not carry the flag and survives. If the child
            // held the read end as well, closing it here would not leave the pipe without a
            // reader, and the program would not notice that its reader had gone.
            EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
            // Applies to the read end alone, so that CollectUntilExit does not hang on an empty
            // pipe. The write end stays blocking, and the program waits when the pipe is full, as
            // it would in a shell.
            fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
            break;
        case StandardOutput::kFull:
            // Opening /dev/full succeeds and each write to it fails with "no space left", so the
            // program gets past its start and meets the error while writing.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case StandardOutput::kClosed:
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
    }
    // Standard error goes to a file for each kind of output, so it needs no reading while the
    // program runs and cannot fill up and block it.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);

    std::string program = VELDRANA_SIM_PROGRAM;
    // posix_spawn takes pointers to writable characters. These copies provide them and must
    // outlive the call, and argStore must not change once its pointers are in argv.
    std::vector<std::string> argStore = args;
    std::vector<char*> argv = {program.data()};
    for (std::string& arg : argStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // The entry and the pointer passed on refer to the test's own environment block, not to a
        // copy. That holds because nothing changes the environment between here and the start of
        // the child.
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
    // Opening a pipe for reading in non-blocking mode succeeds at once even with no writer.
    // Close-on-exec matters here too: a read end inherited by the program would make it a reader
    // of its own pipe, and the tests in which the reader leaves would see no broken pipe.
    const int fifo = setup.fifo ? open(setup.fifo->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // True in two good situations: a pipe was asked for and opened, or none was asked for and the
    // descriptor is -1. A failed open shows up here and not as a puzzling result later.
    EXPECT_EQ(fifo < 0, !setup.fifo.has_value());

    pid_t child = 0;
    const int failure =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Only the child should hold the write end from here on. If the parent kept it open, a program
    // that ended without writing would leave stopReading waiting its full minute, as poll would
    // not report the other side as closed.
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
    }
    // posix_spawn returns its error number and does not set errno. The outcome handed back still
    // has exit code -1, so the caller's own check fails as well.
    if (failure != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return outcome;
    }
    // A reader that stops takes what first arrives (after at most a minute) and closes its end.
    auto stopReading = [](int& fd, std::string& into) {
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 60000);
        char first[10];
        // After a minute without data the read returns -1. The max below turns that into 0, since
        // a negative count converted to size_t would ask for an enormous string.
        const ssize_t got = read(fd, first, sizeof first);
        into.assign(first, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        close(fd);
        // The -1 tells the later steps that this descriptor is finished, so it is neither read
        // again nor closed twice.
        fd = -1;
    };
    if (setup.out == StandardOutput::kReaderStops) {
        stopReading(pipeEnds[0], outcome.out);
    }
    // A copy that can be changed, because stopReading sets its argument to -1 and `fifo` is const.
    int fifoRead = fifo;
    if (setup.fifoReaderStops) {
        stopReading(fifoRead, outcome.fifo);
    }
    // Called for each kind of output, since this is also where the child is waited for. After a
    // reader that stopped, the descriptor passed here is -1 and the text already taken stays as it
    // was.
    const int status = CollectUntilExit(child, {{pipeEnds[0], POLLIN, 0}, {fifoRead, POLLIN, 0}},
                                        {&outcome.out, &outcome.fifo});
    for (int fd : {pipeEnds[0], fifoRead}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    // Follows the shell's convention for a program killed by a signal: signal 11 gives 139. A
    // crash therefore shows up as a plain mismatch of the exit code.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (setup.out == StandardOutput::kFile) {
        outcome.out = ReadAll(outPath);
    }
    outcome.err = ReadAll(errPath);
    return outcome;
}

// Gives one part more than there are separators and keeps empty parts: "10,,30" becomes "10", ""
// and "30", and an empty text becomes one empty part. A text that ends in a newline therefore has
// an empty last part, which Csv uses to check that the last row ends its line.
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

// Strict on purpose: the whole text must be a number with a decimal point, whatever the locale. A
// blank, a leading '+' or a decimal comma fails the test, for "1,5" stops at the comma before the
// end of the text.
double ToDouble(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "'" << text << "'";
    return value;
}

// The complete first line of the tick CSV without its newline, 21 columns. The tests use it for
// the header itself, for the start of an output and to find the header within the help text, so a
// new or renamed column has to be entered here.
constexpr std::string_view kHeader =
    "tick,relative_time,end_angle,middle_angle,first_angle,middle_latch,first_latch,direction,"
    "first_x,first_y,middle_x,middle_y,end_x,end_y,tip_x,tip_y,span1_heading,span2_heading,"
    "span3_heading,middle_misalignment,first_misalignment";

// The CSV a run printed, its cells addressed by tick and column name.
class Csv {
  public:
    // Expects text in which each line, the last included, ends with a newline. The empty part
    // after the last newline is dropped, so a header alone gives zero rows and is valid. A row
    // with the wrong number of cells is kept and reported as a failure. Fields are split at plain
    // commas, so output written with --decimal-comma cannot be read with this class.
    explicit Csv(const std::string& text) {
        std::vector<std::string> lines = Split(text, '\n');
        EXPECT_TRUE(!lines.empty() && lines.back().empty()) << "the last row ends its line";
        if (lines.empty()) {
            return;
        }
        lines.pop_back();
        header_ = lines.front();
        const std::vector<std::string> names = Split(header_, ',');
        for (std::size_t i = 0; i < names.size(); ++i) {
            columns_[names[i]] = i;
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            rows_.push_back(Split(lines[i], ','));
            EXPECT_EQ(rows_.back().size(), names.size()) << lines[i];
        }
    }

    const std::string& Header() const { return header_; }
    std::size_t Rows() const { return rows_.size(); }
    // Reads the first column, so it fits the tick CSV but not the water files, whose first column
    // is a position or a radius.
    std::int64_t TickOf(std::size_t row) const {
        return static_cast<std::int64_t>(ToDouble(rows_[row][0]));
    }
    // The row index is not checked and must be below Rows(). An unknown column name, or a row too
    // short for the column, throws out_of_range, which ends the test as a failure and does not
    // pass as an empty cell.
    const std::string& Cell(std::size_t row, const std::string& column) const {
        return rows_[row].at(columns_.at(column));
    }
    double Value(std::size_t row, const std::string& column) const {
        return ToDouble(Cell(row, column));
    }
    // Searches from the top and parses tick after tick, because --every and --from mean that the
    // row number does not follow from the tick. The result is empty when that tick was not
    // printed.
    std::optional<std::size_t> RowOf(std::int64_t tick) const {
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            if (TickOf(row) == tick) {
                return row;
            }
        }
        return std::nullopt;
    }

  private:
    std::string header_;
    std::map<std::string, std::size_t> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// --- CSV ------------------------------------------------------------------------------------

// A cell of one printed tick: its exact text, or a value to six decimals.
struct Cell {
    std::int64_t tick;
    std::string column;
    // A case fills in either this or `near` and leaves the other empty. The exact text pins both
    // the number format and the rounding error gathered over the run, as in 359.95000000004757, so
    // a change in the order of the additions would be noticed.
    std::optional<std::string> text;
    std::optional<double> near;
};

struct GoldenCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Cell> cells;
};

// Compares chosen cells of longer runs with known values. --from and --every keep the output short
// without changing the run, since the ticks before the first row are still simulated.
TEST(VeldranaSimCsv, GoldenRowsOfTheWorkedRuns) {
    // The end tower moves 0.05 degrees in a moving tick and rests on tick 1, so tick 69 stands at
    // 68 x 0.05 = 3.4 and tick 7201 completes 360 and shows 0. The relative time grows by 0.3 a
    // tick and starts again at tick 334. At percent 0 the tower moves just on the ticks where that
    // time is 0: 20000 ticks hold 59 of them, and 59 x 0.05 = 2.95.
    const std::vector<GoldenCase> cases = {
        {"counter-clockwise, the alignment rule",
         {"--ticks", "70", "--from", "68"},
         {
             {68, "middle_misalignment", {}, 9.993500},
             {68, "middle_latch", "0", {}},
             {69, "end_angle", {}, 3.4},
             {69, "middle_misalignment", {}, 10.140954},
             {69, "middle_angle", "0.1", {}},
             {69, "middle_latch", "1", {}},
             // The points of the inner towers lag their angles by one tick.
             {69, "middle_x", "2", {}},
             {69, "middle_y", "0", {}},
             {70, "middle_angle", "0.2", {}},
             {70, "middle_x", {}, 1.999997},
             {70, "middle_y", {}, 0.003489},
         }},
        {"counter-clockwise, the first turns",
         {"--ticks", "7226", "--from", "7200"},
         {
             {7200, "end_angle", "359.95000000004757", {}},
             {7201, "end_angle", "0", {}},
             {7201, "end_x", "3", {}},
             {7201, "end_y", "0", {}},
             {7209, "middle_angle", "359.90000000001334", {}},
             {7210, "middle_angle", "0", {}},
             {7225, "first_angle", "359.9999999999911", {}},
             {7226, "first_angle", "0", {}},
         }},
        {"the relative-time cycle",
         {"--ticks", "335", "--every", "1", "--from", "100"},
         {
             {100, "relative_time", "30.00000000000005", {}},
             {333, "relative_time", "99.89999999999941", {}},
             {334, "relative_time", "0", {}},
             {335, "relative_time", "0.3", {}},
         }},
        {"clockwise: the first step lands on 360",
         {"--ticks", "3", "--direction", "cw"},
         {
             {1, "end_angle", "0", {}},
             {1, "direction", "-1", {}},
             {2, "end_angle", "360", {}},
             {3, "end_angle", "359.95", {}},
         }},
        {"percent 0 for 20000 ticks",
         {"--ticks", "20000", "--percent", "0", "--every", "20000"},
         {
             {20000, "end_angle", "2.9499999999999975", {}},
             {20000, "middle_angle", "0", {}},
             {20000, "first_angle", "0", {}},
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunSim(c.args);
        // Reported together with the program's own message. Without a good run the rows looked up
        // below would not exist.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Csv csv(run.out);
        for (const Cell& cell : c.cells) {
            const auto row = csv.RowOf(cell.tick);
            ASSERT_TRUE(row.has_value()) << "tick " << cell.tick;
            SCOPED_TRACE("tick " + std::to_string(cell.tick) + " " + cell.column);
            if (cell.text) {
                EXPECT_EQ(csv.Cell(*row, cell.column), *cell.text);
            }
            if (cell.near) {
                // Half a unit of the sixth decimal: 3.4 accepts from 3.3999995 to 3.4000005.
                EXPECT_NEAR(csv.Value(*row, cell.column), *cell.near, 5e-7);
            }
        }
    }
}

TEST(VeldranaSimCsv, FirstRowIsTheStraightMachineAndTheDirectionStoredForTickTwo) {
    const Outcome run = RunSim({"--ticks", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Read against the header: tick 1, relative time 0.3, three angles and two latches at 0,
    // direction 1, the towers at (1,0), (2,0) and (3,0), the tip at (3.5,0), then three headings
    // and two misalignments at 0. Comparing the full output also shows that nothing else is
    // printed.
    EXPECT_EQ(run.out, std::string(kHeader) + "\n1,0.3,0,0,0,0,0,1,1,0,2,0,3,0,3.5,0,0,0,0,0,0\n");
}

// A tick is written when it is a multiple of --every and not below --from. The multiples count
// from 0 and not from --from: with every 10 and from 11 the row is 20, not 11 or 21. The cases
// also cover the "--every=5" spelling.
TEST(VeldranaSimCsv, WritesTheMultiplesOfEveryFromTheFirstTick) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::int64_t> ticks;
    };
    const std::vector<Case> cases = {
        {{"--ticks", "4"}, {1, 2, 3, 4}},
        {{"--ticks", "25", "--every", "10"}, {10, 20}},
        {{"--ticks", "25", "--every", "10", "--from", "11"}, {20}},
        {{"--ticks", "25", "--every=5", "--from=15"}, {15, 20, 25}},
        {{"--ticks", "25", "--from", "24"}, {24, 25}},
        {{"--ticks", "9", "--every", "10"}, {}},
        {{"--ticks", "9", "--from", "10"}, {}},
    };
    for (const Case& c : cases) {
        const Outcome run = RunSim(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Csv csv(run.out);
        // Checked even when no tick qualifies, as with 9 ticks and every 10: the run still
        // succeeds and prints the header alone.
        EXPECT_EQ(csv.Header(), kHeader);
        std::vector<std::int64_t> ticks;
        for (std::size_t row = 0; row < csv.Rows(); ++row) {
            ticks.push_back(csv.TickOf(row));
        }
        EXPECT_EQ(ticks, c.ticks) << testing::PrintToString(c.args);
    }
}

// A tick applies its percent before moving, but moves in the direction stored by the tick before.
// With 3:percent=100 the angle is already 0.05 at tick 3. With 3:direction=cw the row of tick 3
// shows -1 while the angle still rises to 0.1, and the first step back comes at tick 4. Percent -1
// keeps the tower still, as no relative time is that low.
TEST(VeldranaSimCsv, PercentChangeActsOnItsTickAndDirectionChangeOneTickLater) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> endAngles;  // ticks 1, 2, ...
        std::vector<std::string> directions;
    };
    const std::vector<Case> cases = {
        {"percent change",
         {"--ticks", "4", "--percent", "-1", "--change", "3:percent=100"},
         {"0", "0", "0.05", "0.1"},
         {"1", "1", "1", "1"}},
        {"percent changes at one tick: the last one counts",
         {"--ticks", "4", "--change", "3:percent=-1", "--change", "3:percent=100", "--change",
          "4:percent=-1"},
         {"0", "0.05", "0.1", "0.1"},
         {"1", "1", "1", "1"}},
        {"direction change",
         {"--ticks", "5", "--change", "3:direction=cw"},
         {"0", "0.05", "0.1", "0.05", "0"},
         {"1", "1", "-1", "-1", "-1"}},
        {"direction change before the first tick",
         {"--ticks", "3", "--change", "1:direction=cw", "--change", "3:direction=ccw"},
         {"0", "360", "359.95"},
         {"-1", "-1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunSim(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Csv csv(run.out);
        // Must hold before the loop, which uses the row number as an index into both expected
        // lists.
        ASSERT_EQ(csv.Rows(), c.endAngles.size());
        for (std::size_t row = 0; row < csv.Rows(); ++row) {
            // The small tolerance allows for sums of 0.05 that are not exact in binary. The
            // direction is compared as text, since it is printed as 1 or -1.
            EXPECT_NEAR(csv.Value(row, "end_angle"), ToDouble(c.endAngles[row]), 1e-12)
                << "tick " << row + 1;
            EXPECT_EQ(csv.Cell(row, "direction"), c.directions[row]) << "tick " << row + 1;
        }
    }
}

// Spellings that mean 50 must give the same run to the byte. The last check shows that the
// comparison can see a difference at all: at 50 the last moving tick of a cycle has the relative
// time 49.8, while 50.5 adds the ticks at 50.1 and 50.4.
TEST(VeldranaSimCsv, ReadsThePercentTextAsTheWindowsBoxDoes) {
    const std::vector<std::string> base = {"--ticks", "700", "--every", "7", "--percent"};
    auto run = [&](const std::string& text) {
        std::vector<std::string> args = base;
        args.push_back(text);
        return RunSim(args);
    };
    const Outcome reference = run("50");
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    for (const char* text : {" 50 ", "+50", "50.", "5e1", "5E+1", "500e-1", "050.000"}) {
        const Outcome same = run(text);
        EXPECT_EQ(same.exitCode, 0) << text;
        // EXPECT_TRUE with == keeps two complete CSVs out of the failure message; the text that
        // was tried is enough to find the case.
        EXPECT_TRUE(same.out == reference.out) << "'" << text << "' reads as 50";
    }
    // The relative time passes 50.1 and 50.4 before 50.5.
    EXPECT_TRUE(run("50.5").out != reference.out);
}

// --decimal-comma changes only the marks: ';' between fields and ',' in numbers, the header
// too, row by row however long the run; the summary is no CSV and stays as it is.
TEST(VeldranaSimCsv, TheDecimalCommaChangesOnlyTheMarks) {
    struct Case {
        std::vector<std::string> args;
        // Tells whether the output is a CSV whose marks change. For the summary the two runs must
        // be identical.
        bool csv;
    };
    const std::vector<Case> cases = {
        {{"--ticks", "400"}, true},
        {{"--ticks", "700", "--percent", "37.5", "--direction", "cw", "--from", "300"}, true},
        // Longer than one write, so rows are given their marks across the buffer's ends.
        {{"--ticks", "6000", "--percent", "60", "--change", "3000:direction=cw"}, true},
        {{"--ticks", "400", "--every", "1000"}, true},
        {{"--ticks", "8000", "--percent", "30", "--summary"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome plain = RunSim(c.args);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        std::vector<std::string> args = c.args;
        args.push_back("--decimal-comma");
        const Outcome comma = RunSim(args);
        ASSERT_EQ(comma.exitCode, 0) << comma.err;
        EXPECT_EQ(comma.err, plain.err);

        std::string expected = plain.out;
        if (c.csv) {
            EXPECT_TRUE(expected.starts_with(std::string(kHeader) + "\n"));
            for (char& mark : expected) {
                // Both marks are exchanged in one pass, each character judged by what it was:
                // "0.3,0" becomes "0,3;0". Turning '.' into ',' first and then ',' into ';' would
                // give "0;3;0".
                mark = mark == ',' ? ';' : mark == '.' ? ',' : mark;
            }
        }
        // Only the first 400 characters are shown on failure, as the longest of these runs prints
        // 6000 rows.
        EXPECT_TRUE(comma.out == expected) << comma.out.substr(0, 400);
    }
}

// --- Errors ----------------------------------------------------------------------------------

TEST(VeldranaSimErrors, AWrongCommandLineIsOneLineOnStandardErrorAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        // Mostly the option and its value in quotes, or the value alone where that is enough. It
        // is searched for as part of the message, so the rest of the wording may change.
        std::string named;  // the offending argument, as the message must name it
    };
    // A doubled backslash here is one printed backslash: the argument "5" plus a newline must
    // appear as '5\n' in visible characters. Some limits join two options. The cell size may go
    // down to a twentieth of the wetted radius: 20 x 0.1556 = 3.112, so 3.1121 is refused here
    // while 3.112 is taken in ValuesExactlyAtTheirBoundsAreTaken. The sprinkler spacing may reach
    // two wetted radii, and 3 is more than 2 x 1.4 = 2.8.
    const std::vector<Case> cases = {
        {{"--summary"}, "--ticks"},
        {{"--ticks"}, "--ticks"},
        {{"--ticks", "0"}, "--ticks '0'"},
        {{"--ticks", "-5"}, "--ticks '-5'"},
        {{"--ticks", "ten"}, "'ten'"},
        {{"--ticks", "1e3"}, "'1e3'"},
        {{"--ticks", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--ticks", ""}, "--ticks ''"},
        {{"--ticks", "10", "--bogus"}, "'--bogus'"},
        {{"--ticks", "10", "-t"}, "'-t'"},
        {{"--ticks", "10", "stray"}, "'stray'"},
        {{"--ticks", "10", "--summary=yes"}, "--summary"},
        {{"--ticks", "10", "--percent"}, "--percent"},
        {{"--ticks", "10", "--percent", ""}, "--percent ''"},
        {{"--ticks", "10", "--percent", "1,5"}, "'1,5'"},
        {{"--ticks", "10", "--percent", "abc"}, "'abc'"},
        {{"--ticks", "10", "--percent", "\t5"}, "--percent"},
        {{"--ticks", "10", "--percent", "1E400"}, "'1E400'"},
        {{"--ticks", "10", "--percent", "inf"}, "'inf'"},
        {{"--ticks", "10", "--direction", "left"}, "'left'"},
        {{"--ticks", "10", "--every", "0"}, "--every '0'"},
        {{"--ticks", "10", "--from", "x"}, "--from 'x'"},
        {{"--ticks", "10", "--plot", ""}, "--plot"},
        {{"--ticks", "10", "--change", "11:direction=cw"}, "'11:direction=cw'"},
        {{"--ticks", "10", "--change", "0:percent=5"}, "'0:percent=5'"},
        {{"--ticks", "10", "--change", "5:speed=3"}, "'5:speed=3'"},
        {{"--ticks", "10", "--change", "5percent=3"}, "'5percent=3'"},
        {{"--ticks", "10", "--change", "five:percent=3"}, "'five:percent=3'"},
        {{"--ticks", "10", "--change", "5:percent=abc"}, "'5:percent=abc'"},
        {{"--ticks", "10", "--change", "5:percent="}, "'5:percent='"},
        {{"--ticks", "10", "--change", "5:direction=up"}, "'5:direction=up'"},
        {{"--change", "20:percent=5", "--ticks", "10"}, "'20:percent=5'"},
        // Control characters are shown escaped, so the message stays one line.
        {{"--ticks", "5\n"}, "--ticks '5\\n'"},
        {{"--ticks", "10", "--percent", "\t5\r"}, "--percent '\\t5\\r'"},
        {{"--ticks", "10", "--bo\x1b[2Jgus"}, "'--bo\\x1b[2Jgus'"},
        {{"--ticks", "10", "--change", "5:percent=1\x7f"}, "'5:percent=1\\x7f'"},
        {{"--ticks", "10", "--direction", "c\xc2\x85w"}, "'c\\u0085w'"},
        {{"--ticks", "10", "stray\nline"}, "'stray\\nline'"},
        // Bytes that are not UTF-8 are shown as bytes; characters that would reorder the line
        // (bidirectional overrides, embeddings, isolates, marks) or break it are escaped.
        {{"--every", "\xff", "--ticks", "3"}, "--every '\\xff'"},
        {{"--ticks", "10", "--direction", "\u202e5"}, "--direction '\\u202e5'"},
        {{"--ticks", "10", "--direction", "c\u2066w\u2069"}, "'c\\u2066w\\u2069'"},
        {{"--ticks", "10", "--direction", "\u200f\u061c\u2028"}, "'\\u200f\\u061c\\u2028'"},
        {{"--ticks", "10", "--direction", "\xc0\xaf\xed\xa0\x80"},
         "'\\xc0\\xaf\\xed\\xa0\\x80'"},  // an overlong '/' and a surrogate
        {{"--ticks", "10", "--direction", "x\xe2\x80"}, "'x\\xe2\\x80'"},  // cut short
        {{"--ticks", "10", "--direction", "\xf4\x90\x80\x80"}, "'\\xf4\\x90\\x80\\x80'"},
        {{"--ticks", "10", "--direction", "\u00e1gua \u6c34"}, "'\u00e1gua \u6c34'"},  // as it is
        // The most ticks a run takes: 10^9, with its reason.
        {{"--ticks", "1000000001"},
         "--ticks '1000000001': expected a whole number from 1 to 1000000000 (58 days"},
        {{"--ticks", "9223372036854775807", "--summary"}, "--ticks '9223372036854775807'"},
        // The water on the field.
        {{"--water", "--span-length", "0"}, "--span-length '0'"},
        {{"--water", "--span-length", "-50"}, "--span-length '-50'"},
        {{"--water", "--end-speed", "0"}, "--end-speed '0'"},
        {{"--water", "--cycle-seconds", "-60"}, "--cycle-seconds '-60'"},
        {{"--water", "--flow", "-150"}, "--flow '-150'"},
        {{"--water", "--wetted-radius", "0"}, "--wetted-radius '0'"},
        {{"--water", "--cell-size", "0"}, "--cell-size '0'"},
        {{"--water", "--sprinkler-spacing", "abc"}, "--sprinkler-spacing 'abc'"},
        {{"--water", "--flow"}, "--flow"},
        {{"--water", "--end-speed", "2", "--cycle-seconds", "60"},
         "--end-speed and --cycle-seconds"},
        {{"--water", "--pattern", "round"}, "--pattern 'round'"},
        {{"--water", "--turns", "0"}, "--turns '0'"},
        {{"--water", "--turns", "9223372036854775807"}, "--turns '9223372036854775807'"},
        {{"--water", "--percent", "-1"}, "--percent '-1'"},
        {{"--water", "--cell-size", "0.01"}, "--cell-size '0.01'"},
        {{"--water", "--sprinkler-spacing", "400"}, "--sprinkler-spacing '400'"},
        {{"--water=yes"}, "--water"},
        {{"--water-map", ""}, "--water-map"},
        {{"--water", "--ticks", "10"}, "--ticks"},
        {{"--water-csv", "grid.csv", "--summary"}, "--summary"},
        {{"--ticks", "10", "--flow", "100"}, "--flow"},
        // Each setting within what a real machine can be: beyond it a figure overflows, the
        // grid outgrows memory or the run goes on for hours.
        {{"--water", "--flow", "1e100"}, "--flow '1e100'"},
        {{"--water", "--cycle-seconds", "1e308"}, "--cycle-seconds '1e308'"},
        {{"--water", "--wetted-radius", "1e-300"}, "--wetted-radius '1e-300'"},
        {{"--water-map", "m.png", "--cell-size", "1e70", "--span-length", "3"},
         "--cell-size '1e70'"},
        {{"--water", "--sprinkler-spacing", "1e-6"}, "--sprinkler-spacing '1e-6'"},
        {{"--water", "--span-length", "1e70", "--cell-size", "1e68"}, "--span-length '1e70'"},
        {{"--water", "--end-speed", "1e-308"}, "--end-speed '1e-308'"},
        {{"--water", "--wetted-radius", "200"}, "--wetted-radius '200'"},
        {{"--water", "--sprinkler-spacing", "0.01"}, "--sprinkler-spacing '0.01'"},
        {{"--water", "--turns", "1000000"}, "--turns '1000000'"},
        {{"--water", "--cell-size", "0.2", "--wetted-radius", "8"}, "--cell-size '0.2'"},
        {{"--water", "--cell-size", "0.1556", "--wetted-radius", "3.1121"}, "--cell-size '0.1556'"},
        {{"--water", "--wetted-radius", "1.4"},
         "--sprinkler-spacing '3' and --wetted-radius '1.4'"},
        // The option whose value is wrong is the one named.
        {{"--water", "--wetted-radius", "1e6"}, "--wetted-radius '1e6'"},
        {{"--water", "--span-length", "0.1"}, "--span-length '0.1'"},
        {{"--water", "--flow", "1e9\n"}, "--flow '1e9\\n'"},
        {{"--water", "--pattern", "round\x1b[2J"}, "--pattern 'round\\x1b[2J'"},
        {{"--water", "--turns", "3\r"}, "--turns '3\\r'"},
        // The design figures' settings.
        {{"--water", "--efficiency", "40"}, "--efficiency '40'"},
        {{"--water", "--efficiency", "101"}, "--efficiency '101'"},
        {{"--water", "--soil-intake", "0"}, "--soil-intake '0'"},
        {{"--water", "--soil-intake", "fast"}, "--soil-intake 'fast'"},
        {{"--water", "--depth-scale", "1e9"}, "--depth-scale '1e9'"},
        {{"--water", "--percent-table", "10,x,30"}, "--percent-table '10,x,30'"},
        {{"--water", "--percent-table", "10,,30"}, "--percent-table '10,,30'"},
        {{"--water", "--percent-table", "10,-5"}, "--percent-table '10,-5'"},
        {{"--water", "--percent-table", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"},
         "--percent-table '1,2,3"},
        // Every CSV takes the decimal comma, but alone it asks for nothing.
        {{"--decimal-comma"}, "--ticks N is required"},
        {{"--water-profile", ""}, "--water-profile"},
        // A picture is PNG whatever its name says.
        {{"--water-map", "x.jpg"}, "--water-map 'x.jpg'"},
        {{"--ticks", "3", "--plot", "run.gif"}, "--plot 'run.gif'"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunSim(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run.exitCode, 2);
        // A refused command line must leave standard output empty, so that a file or pipe behind
        // it does not receive half a result.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.starts_with("veldrana-sim: ")) << run.err;
        // The first newline must also be the last character. That proves in one step that the
        // message ends its line and that no control character from the argument broke it in two.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST(VeldranaSimErrors, HelpDocumentsEveryOptionWithAnExampleAndVersionIsTheProjects) {
    const Outcome help = RunSim({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // The two blanks put in front of the name are the indent of an option's entry, so a mention
    // inside a sentence of the help does not satisfy the check. A new option needs a line in this
    // list.
    for (const char* option : {"--ticks",
                               "--percent",
                               "--direction",
                               "--every",
                               "--from",
                               "--change TICK:percent",
                               "--change TICK:direction",
                               "--summary",
                               "--plot",
                               "--help",
                               "--version",
                               "--water",
                               "--water-map",
                               "--water-csv",
                               "--turns",
                               "--span-length",
                               "--end-speed",
                               "--cycle-seconds",
                               "--flow",
                               "--sprinkler-spacing",
                               "--wetted-radius",
                               "--pattern",
                               "--cell-size",
                               "--water-profile",
                               "--efficiency",
                               "--soil-intake",
                               "--percent-table",
                               "--decimal-comma",
                               "--depth-scale"}) {
        EXPECT_NE(help.out.find(std::string("  ") + option), std::string::npos) << option;
    }
    for (const char* example :
         {"veldrana-sim --ticks", "--percent 60", "--direction cw", "--every 100000", "--from ",
          "1000:percent=", "1000:direction=", "--summary\n", "--plot run.png"}) {
        EXPECT_NE(help.out.find(example), std::string::npos) << example;
    }
    // The help must show the CSV header in full, in one piece, so the columns it documents cannot
    // drift away from those a run prints.
    EXPECT_NE(help.out.find(kHeader), std::string::npos);
    // Read in a terminal; only the CSV header, to be copied whole, is wider.
    for (const std::string& line : Split(help.out, '\n')) {
        if (line.find(kHeader) == std::string::npos) {
            // The size counts bytes, so a character outside ASCII would use up more than one of
            // the 92.
            EXPECT_LE(line.size(), 92u) << line;
        }
    }

    const Outcome version = RunSim({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // VELDRANA_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.out, "veldrana-sim " VELDRANA_VERSION "\n");
}

TEST(VeldranaSimErrors, NoArgumentsIsTheUsageAndTheShortHelpNamesAreHelp) {
    const Outcome help = RunSim({"--help"});
    // Takes the first paragraph of the help. The + 1 keeps the newline that ends its last line and
    // leaves out the blank line after it, so the expected message can be put together by plain
    // concatenation.
    const std::string usage = help.out.substr(0, help.out.find("\n\n") + 1);
    ASSERT_TRUE(usage.starts_with("Usage: veldrana-sim --ticks N")) << usage;

    const Outcome bare = RunSim({});
    // No arguments counts as a wrong command line: exit code 2 and the usage on standard error.
    // Asking for help by any of its names is a success and goes to standard output.
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, usage + "veldrana-sim --help lists the options.\n");

    for (const char* alias : {"-h", "/?"}) {
        const Outcome run = RunSim({alias});
        EXPECT_EQ(run.exitCode, 0) << alias;
        EXPECT_EQ(run.out, help.out) << alias;
    }
}

TEST(VeldranaSimErrors, OutputThatCannotBeWrittenIsExitCodeOne) {
    // The last two, the most ticks a run takes, would run for most of an hour: they must stop
    // at the first write that fails.
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--version"},
        {"--ticks", "3"},
        {"--ticks", "3", "--summary"},
        {"--ticks", "1000000000"},
        {"--ticks", "1000000000", "--decimal-comma"}};
    // Six commands on two kinds of bad output, twelve runs. The message is the same for a full
    // device and for a missing descriptor, so it carries no system reason, unlike the messages
    // about named output files.
    for (const auto& args : commands) {
        for (const StandardOutput out : {StandardOutput::kFull, StandardOutput::kClosed}) {
            SCOPED_TRACE(testing::PrintToString(args) +
                         (out == StandardOutput::kFull ? " > /dev/full" : " >&-"));
            const Outcome run = RunSim(args, WithOutput(out));
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "veldrana-sim: cannot write to standard output\n");
        }
    }
}

TEST(VeldranaSimErrors, AReaderThatStopsEndsTheRunQuietlyWithTheStatusOfSigpipe) {
    // 141, 128 + SIGPIPE, as a shell reports it for `veldrana-sim ... | head`, but as an exit
    // status of the program's own, the same on every build.
    const std::vector<std::vector<std::string>> commands = {
        {"--ticks", "1000000000"},
        {"--ticks", "1000000000", "--every", "7", "--decimal-comma"},
        {"--ticks", "1000000000", "--from", "2"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(testing::PrintToString(args));
        // RunSim takes up to ten bytes and closes the read end, after which the program's next
        // write finds no reader. Had the program gone on regardless, this call would last as long
        // as a run of 10^9 ticks.
        const Outcome run = RunSim(args, WithOutput(StandardOutput::kReaderStops));
        EXPECT_EQ(run.exitCode, 141);
        EXPECT_EQ(run.err, "");
        // Four letters are as far as the header is the same with both separators: the ten bytes
        // may be "tick,relat" or "tick;relat". They also show that the program did write before it
        // stopped.
        EXPECT_TRUE(run.out.starts_with("tick")) << run.out;
    }
}

TEST(VeldranaSimErrors, ValuesExactlyAtTheirBoundsAreTaken) {
    // Each command line is taken: the run then fails only at its output, which cannot be
    // made (exit status 1, not 2), before anything is run.
    const std::string nowhere = "/nonexistent-folder/out.csv";
    // Several lines sit exactly on a limit: 0.15 x 20 = 3, 0.3 x 20 = 6, and a spacing of 16 with
    // a wetted radius of 8. A check that compared a computed quotient with 20 and left no room for
    // rounding could refuse the first line, since 0.1556 and 3.112 are not exact in binary.
    const std::vector<std::vector<std::string>> cases = {
        // 20 cells per wetted radius in decimal, a few units in the last place more in binary.
        {"--water-csv", nowhere, "--cell-size", "0.1556", "--wetted-radius", "3.112"},
        {"--water-csv", nowhere, "--cell-size", "0.15", "--wetted-radius", "3"},
        {"--water-csv", nowhere, "--cell-size", "0.3", "--wetted-radius", "6", "--span-length",
         "20"},
        {"--water-csv", nowhere, "--span-length", "80", "--turns", "10", "--flow", "2000"},
        {"--water-csv", nowhere, "--span-length", "20", "--end-speed", "10", "--flow", "1"},
        {"--water-csv", nowhere, "--cycle-seconds", "3600", "--wetted-radius", "40",
         "--sprinkler-spacing", "30", "--cell-size", "10"},
        {"--water-csv", nowhere, "--sprinkler-spacing", "16", "--wetted-radius", "8"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("cannot write the grid " + nowhere), std::string::npos) << run.err;
    }
    // And a run of the most ticks is taken: it stops at its first write, which fails.
    const Outcome most = RunSim({"--ticks", "1000000000"}, WithOutput(StandardOutput::kFull));
    EXPECT_EQ(most.exitCode, 1);
    EXPECT_EQ(most.err, "veldrana-sim: cannot write to standard output\n");
}

// --- Summary ---------------------------------------------------------------------------------

// The summary's "label: value" lines, keyed "Section/label".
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
        // Cuts the label from the first character that is not a blank up to the colon. A label
        // with nothing after its colon is stored with an empty value and so still counts as
        // present.
        entries[section + "/" + line.substr(label, colon - label)] =
            value == std::string::npos ? "" : line.substr(value);
    }
    return entries;
}

// The summary of a run with these arguments.
std::map<std::string, std::string> SummaryOf(std::vector<std::string> args) {
    args.push_back("--summary");
    const Outcome run = RunSim(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadSummary(run.out);
}

// A full turn takes 7200 moving steps, and a percent-timer cycle is 334 ticks. The ticks per turn
// are therefore 7200 x 334 / (moving ticks per cycle): 7200 x 334 / 100 = 24048 at percent 30, and
// 7200 x 334 / 201, about 11964.2, at percent 60.
TEST(VeldranaSimSummary, EndTowerDutyAndPaceAtTheFinalPercentTimer) {
    struct Case {
        std::vector<std::string> args;
        std::string moving;  // the start of the "moving ticks" entry
        std::string perTurn;
    };
    // Percent 30 gives 100 moving ticks in a cycle and not 101, because the relative time that
    // should be 30 is 30.00000000000005 by then and lies above the limit. Over 1000 ticks that
    // makes 99 + 100 + 100, less tick 1, on which the machine rests: 298. With percent -1 from
    // tick 669 on, the ticks 2 to 668 move, which is 667.
    const std::vector<Case> cases = {
        {{"--ticks", "1000", "--percent", "30"},
         "298 in total; 100 per 334-tick cycle",
         "24048 (7200 moving steps, 100 in every 334-tick cycle)"},
        {{"--ticks", "1000", "--percent", "60"}, "601 in total; 201 per 334-tick cycle", "11964.2"},
        {{"--ticks", "1000", "--percent", "-0.5"}, "0 in total; 0 per 334-tick cycle", "never"},
        {{"--ticks", "20000", "--percent", "0"}, "59 in total; 1 per 334-tick cycle", "2404800 "},
        {{"--ticks", "1000"}, "999 in total; 334 per 334-tick cycle", "7200 "},
        // The final percent timer counts, the earlier ones only for the total.
        {{"--ticks", "1000", "--change", "669:percent=-1"},
         "667 in total; 0 per 334-tick cycle",
         "never"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto summary = SummaryOf(c.args);
        // Only the start is compared. The blank after "7200 " and "2404800 " makes sure that the
        // number ends there and is not the beginning of a longer one.
        EXPECT_TRUE(summary["End tower/moving ticks"].starts_with(c.moving))
            << summary["End tower/moving ticks"];
        EXPECT_TRUE(summary["End tower/ticks per full turn"].starts_with(c.perTurn))
            << summary["End tower/ticks per full turn"];
    }
}

// Travel is added up separately for each sense, and a turn counts when one of the sums reaches 360
// degrees. Tick 1 rests, so counter-clockwise the 7200th step is tick 7201.
TEST(VeldranaSimSummary, ATurnIsAFullTurnOfTravelInEitherSense) {
    // Clockwise, a tower's first step goes from 0 below 0 and lands on 360, the same place:
    // that step travels nothing, and the end tower's turn ends one tick later than
    // counter-clockwise.
    struct Case {
        std::vector<std::string> args;
        std::string turns;
        // Set where the inner towers may still be behind. Counter-clockwise the end tower closes
        // its turn at tick 7201, but the middle tower gets back to 0 at tick 7210 and the first
        // tower at tick 7226.
        bool endTowerOnly;  // else every tower
    };
    // In the last case the tower goes about 200 degrees clockwise, 200 back, and 50 clockwise
    // again. That is 250 in one sense and 200 in the other, so neither makes a turn although 0 is
    // crossed.
    const std::vector<Case> cases = {
        {{"--ticks", "2", "--direction", "cw"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "2000", "--direction", "cw"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "7200"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "7201"}, "1 counter-clockwise, 0 clockwise", true},
        {{"--ticks", "7201", "--direction", "cw"}, "0 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "7202", "--direction", "cw"}, "0 counter-clockwise, 1 clockwise", true},
        {{"--ticks", "14401"}, "2 counter-clockwise, 0 clockwise", false},
        {{"--ticks", "14401", "--direction", "cw"}, "0 counter-clockwise, 1 clockwise", true},
        {{"--ticks", "14402", "--direction", "cw"}, "0 counter-clockwise, 2 clockwise", false},
        // Back across 0 after a turn: travel, not the crossing, makes a turn.
        {{"--ticks", "9000", "--change", "7300:direction=cw"},
         "1 counter-clockwise, 0 clockwise",
         false},
        {{"--ticks", "9000", "--direction", "cw", "--change", "4000:direction=ccw", "--change",
          "8000:direction=cw"},
         "0 counter-clockwise, 0 clockwise",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto summary = SummaryOf(c.args);
        for (const char* tower : {"End tower", "Middle tower", "First tower"}) {
            // string_view makes this a comparison of the text; two const char pointers would be
            // compared by address.
            if (!c.endTowerOnly || tower == std::string_view("End tower")) {
                EXPECT_EQ(summary[std::string(tower) + "/turns completed"], c.turns) << tower;
            }
        }
    }
}

// Counts the summary's figures again from the printed rows: travel and turns, moving ticks, latch
// changes and largest bends. The two outputs come from two separate runs of the same command, so
// agreement also shows that asking for the summary does not alter the simulation.
TEST(VeldranaSimSummary, AgreesWithTheCsvOfTheSameRun) {
    // Turns both ways, starts and releases, rests and a reversal.
    const std::vector<std::string> args = {
        "--ticks",  "26000",           "--change", "7300:direction=cw",
        "--change", "9000:percent=40", "--change", "24000:percent=-3.5"};
    const Outcome csvRun = RunSim(args);
    std::vector<std::string> summaryArgs = args;
    summaryArgs.push_back("--summary");
    const Outcome summaryRun = RunSim(summaryArgs);
    ASSERT_EQ(csvRun.exitCode, 0) << csvRun.err;
    ASSERT_EQ(summaryRun.exitCode, 0) << summaryRun.err;
    const Csv csv(csvRun.out);
    // With a row for each tick, the row before is the tick before, and the differences taken below
    // depend on that.
    ASSERT_EQ(csv.Rows(), 26000u);
    auto summary = ReadSummary(summaryRun.out);

    // What is gathered for one tower while walking through the rows. The strings are column names;
    // the end tower has no latch and no misalignment column, and its empty `latch` marks it for
    // the branches below.
    struct Tower {
        std::string section, angle, latch, misalignment;
        double ccwTravel = 0, cwTravel = 0;
        std::int64_t starts = 0, releases = 0;
        // Row numbers and not values, so that the bend and its tick can both be printed from the
        // same row later. Empty means that the tower has not bent in that sense.
        std::optional<std::size_t> ccwBend, cwBend;  // rows
    };
    auto tower = [](std::string section, std::string angle, std::string latch,
                    std::string misalignment) {
        Tower t;
        t.section = std::move(section);
        t.angle = std::move(angle);
        t.latch = std::move(latch);
        t.misalignment = std::move(misalignment);
        return t;
    };
    std::vector<Tower> towers = {
        tower("End tower", "end_angle", "", ""),
        tower("Middle tower", "middle_angle", "middle_latch", "middle_misalignment"),
        tower("First tower", "first_angle", "first_latch", "first_misalignment")};
    std::int64_t moving = 0;
    for (std::size_t row = 0; row < csv.Rows(); ++row) {
        for (Tower& t : towers) {
            // Before the first row the machine stands straight, with its angles and latches at 0.
            const double before = row == 0 ? 0 : csv.Value(row - 1, t.angle);
            const double after = csv.Value(row, t.angle);
            // 0 and 360 are one place: a change of more than half a turn is a wrap.
            const double change = std::remainder(after - before, 360.0);
            (change > 0 ? t.ccwTravel : t.cwTravel) += std::abs(change);
            if (t.latch.empty()) {
                // Compares the printed angles themselves, so the step from 0 to 360 counts as a
                // moving tick even though it adds no travel.
                moving += after != before ? 1 : 0;
                continue;
            }
            const std::string latchBefore = row == 0 ? "0" : csv.Cell(row - 1, t.latch);
            const std::string latchAfter = csv.Cell(row, t.latch);
            // A start is a latch going from 0 to 1 and a release the way back. A latch that merely
            // stays at 1 is not counted again.
            t.starts += latchBefore == "0" && latchAfter == "1" ? 1 : 0;
            t.releases += latchBefore == "1" && latchAfter == "0" ? 1 : 0;
            const double bend = csv.Value(row, t.misalignment);
            // The strict comparison keeps the earliest tick when the same largest bend comes back
            // later, and starting from 0 means that only bends in this sense are considered. The
            // clockwise test below does the same for negative values.
            if (bend > (t.ccwBend ? csv.Value(*t.ccwBend, t.misalignment) : 0.0)) {
                t.ccwBend = row;
            }
            if (bend < (t.cwBend ? csv.Value(*t.cwBend, t.misalignment) : 0.0)) {
                t.cwBend = row;
            }
        }
    }

    const std::size_t last = csv.Rows() - 1;
    EXPECT_EQ(summary["Run/ticks run"], "26000");
    EXPECT_EQ(summary["Run/percent timer at the end"], "-3.5");
    EXPECT_EQ(summary["Run/direction at the end"], "clockwise (cw)");
    // The " in" closes the number: without it 298 would also match a summary that says 2980.
    EXPECT_TRUE(summary["End tower/moving ticks"].starts_with(std::to_string(moving) + " in"));
    for (const Tower& t : towers) {
        SCOPED_TRACE(t.section);
        // Far from a whole turn, so that the sums' rounding cannot tip the count.
        const auto turns = [](double travel) {
            // Fails when the travel is within a hundredth of a turn of a whole number, so a later
            // change to the run's arguments cannot leave a count that depends on rounding.
            EXPECT_GT(std::abs(travel / 360 - std::round(travel / 360)), 0.01) << travel;
            return std::to_string(static_cast<std::int64_t>(travel / 360));
        };
        // Makes sure the run has at least one turn each way for each tower, so the comparison of
        // the counts is not one of zeros.
        EXPECT_GE(t.ccwTravel, 360);
        EXPECT_GE(t.cwTravel, 360);
        EXPECT_EQ(summary[t.section + "/turns completed"],
                  turns(t.ccwTravel) + " counter-clockwise, " + turns(t.cwTravel) + " clockwise");
        // Compared as text, so the summary must print the angle with the same digits as the CSV.
        EXPECT_EQ(summary[t.section + "/final angle"], csv.Cell(last, t.angle));
        if (t.latch.empty()) {
            continue;
        }
        EXPECT_EQ(summary[t.section + "/starts"], std::to_string(t.starts));
        EXPECT_EQ(summary[t.section + "/releases"], std::to_string(t.releases));
        // Both rows are dereferenced below, so the run has to bend each inner tower in both
        // senses.
        ASSERT_TRUE(t.ccwBend && t.cwBend);
        EXPECT_EQ(
            summary[t.section + "/largest bend counter-clockwise"],
            csv.Cell(*t.ccwBend, t.misalignment) + " at tick " + csv.Cell(*t.ccwBend, "tick"));
        EXPECT_EQ(summary[t.section + "/largest bend clockwise"],
                  csv.Cell(*t.cwBend, t.misalignment) + " at tick " + csv.Cell(*t.cwBend, "tick"));
        EXPECT_TRUE(summary[t.section + "/final latch"].starts_with(csv.Cell(last, t.latch)));
    }
}

// --- Picture ---------------------------------------------------------------------------------

bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST(VeldranaSimPlot, WritesAPngOfThePromisedSizeWithoutADisplay) {
    const TempFolder folder;
    const fs::path picture = folder.Path() / "run.png";
    // No display and no platform chosen: the program picks the offscreen one itself.
    const Outcome run =
        RunSim({"--ticks", "3000", "--percent", "60", "--change", "1500:direction=cw", "--plot",
                picture.string()},
               WithEnvironment({{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, {}}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "the picture takes the place of the CSV";
    const QImage image(QString::fromStdString(picture.string()), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1200, 800));
    EXPECT_TRUE(HasColour(image, QColor(0x00, 0x72, 0xB2))) << "the end tower's line";
    EXPECT_TRUE(HasColour(image, QColor(0xE6, 0x9F, 0x00))) << "the middle tower's line";
    // Counts the entries of the folder, so a temporary file left beside the picture would be
    // caught.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "nothing but the picture";
}

TEST(VeldranaSimPlot, RunsThatDrawNothingIgnoreTheDisplayPlatform) {
    // Qt cannot start a GUI application on a platform it does not know: the runs that draw
    // nothing must not notice (the pictures are drawn off screen whatever it says; see
    // DrawsWhateverTheEnvironmentSaysAndKeepsStandardErrorForItself).
    const Environment unknownPlatform{{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
                                      {"QT_QPA_PLATFORM=no-such-platform"}};
    const Outcome csv = RunSim({"--ticks", "3"}, WithEnvironment(unknownPlatform));
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_TRUE(csv.out.starts_with(kHeader)) << csv.out;
    const Outcome summary = RunSim({"--ticks", "3", "--summary"}, WithEnvironment(unknownPlatform));
    EXPECT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_EQ(ReadSummary(summary.out)["Run/ticks run"], "3");
}

TEST(VeldranaSimPlot, CombinesWithTheSummary) {
    const TempFolder folder;
    const fs::path picture = folder.Path() / "run.png";
    const Outcome run = RunSim({"--ticks", "500", "--summary", "--plot", picture.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadSummary(run.out)["Run/ticks run"], "500");
    EXPECT_FALSE(QImage(QString::fromStdString(picture.string())).isNull());
}

// Accepts only bytes that decode as a PNG of 1200 x 800, the size of the run's plot. The water map
// has another size and would be turned down. Text or an empty string fails to decode and gives
// false.
bool IsPng(const std::string& bytes) {
    QImage image;
    return image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                              static_cast<int>(bytes.size()), "PNG") &&
           image.size() == QSize(1200, 800);
}

// Whatever the environment says about displays, a picture is drawn off screen and standard
// error stays for the program's own messages.
TEST(VeldranaSimPlot, DrawsWhateverTheEnvironmentSaysAndKeepsStandardErrorForItself) {
    const TempFolder folder;
    const Environment environments[] = {
        {{"XDG_RUNTIME_DIR"}, {}},
        {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"QT_QPA_PLATFORM=xcb"}},
        {{"QT_QPA_PLATFORM"}, {"QT_QPA_PLATFORM=no-such-platform"}},
    };
    for (const Environment& environment : environments) {
        for (const char* option : {"--plot", "--water-map"}) {
            SCOPED_TRACE(testing::PrintToString(environment.unset) +
                         testing::PrintToString(environment.add) + option);
            const fs::path picture = folder.Path() / "picture.png";
            // Three environments and two options write to the same path. Removing the last picture
            // first makes sure the one found below belongs to this run.
            fs::remove(picture);
            const std::vector<std::string> args =
                option == std::string_view("--plot")
                    ? std::vector<std::string>{"--ticks", "3", "--plot", picture.string()}
                    : std::vector<std::string>{"--water-map", picture.string(), "--cell-size", "2"};
            const Outcome run = RunSim(args, WithEnvironment(environment));
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_FALSE(QImage(QString::fromStdString(picture.string()), "PNG").isNull());
        }
    }
}

// The kind of file at a path, and for a device which one.
std::pair<mode_t, dev_t> FileKind(const fs::path& path) {
    // lstat looks at the path itself, so a symbolic link would be reported as a link. The mask
    // drops the permission bits and leaves the kind of file, and st_rdev tells one device from
    // another.
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return {status.st_mode & S_IFMT, status.st_rdev};
}

TEST(VeldranaSimPlot, APipeOrADeviceIsWrittenStraightThroughAndStaysWhatItIs) {
    const TempFolder folder;
    const fs::path fifo = folder.Path() / "pipe.png";
    // The pipe has to be there before RunSim opens it for reading, which in turn happens before
    // the program starts.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        SCOPED_TRACE("a named pipe");
        const Outcome run = RunSim({"--ticks", "300", "--plot", fifo.string()}, ReadingFifo(fifo));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(IsPng(run.fifo)) << run.fifo.size() << " bytes through the pipe";
        EXPECT_EQ(FileKind(fifo).first, S_IFIFO);
    }
    {
        SCOPED_TRACE("standard output, a pipe");
        // With the default output /dev/stdout would lead to a regular file, so a real pipe is
        // asked for here.
        const Outcome run =
            RunSim({"--ticks", "300", "--plot", "/dev/stdout"}, WithOutput(StandardOutput::kPipe));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(IsPng(run.out)) << run.out.size() << " bytes on standard output";
    }
    // Taken before the runs and compared after them. A program that wrote a new file and renamed
    // it over the path would, given the rights, turn the device into a regular file.
    const auto null = FileKind("/dev/null");
    const auto full = FileKind("/dev/full");
    {
        SCOPED_TRACE("/dev/null");
        const Outcome run = RunSim({"--ticks", "300", "--plot", "/dev/null"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FileKind("/dev/null"), null);
    }
    // Two ways to the same failure: the full device named directly, and standard output named as
    // the picture while it leads to the full device. Both messages must give the path as it was
    // typed along with the system's reason.
    for (const auto& [path, out] : {std::pair{"/dev/full", StandardOutput::kFile},
                                    std::pair{"/dev/stdout", StandardOutput::kFull}}) {
        SCOPED_TRACE(std::string("a write that fails: ") + path);
        const Outcome run = RunSim({"--ticks", "300", "--plot", path}, WithOutput(out));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("veldrana-sim: cannot write the picture " + std::string(path) +
                               ": No space left on device"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(FileKind("/dev/full"), full);
    }
}

TEST(VeldranaSimPlot, ARegularFileIsReplacedWholeAndALinkLeadsToIt) {
    const TempFolder folder;
    const fs::path picture = folder.Path() / "run.png", link = folder.Path() / "link.png";
    std::ofstream(picture) << "the old picture";
    fs::permissions(picture, fs::perms(0640));
    // The target is relative and so is resolved from the link's own folder. The program must
    // follow the link and replace what it leads to; renaming over the path as given would destroy
    // the link and leave the old picture in place.
    fs::create_symlink("run.png", link);
    const Outcome run = RunSim({"--ticks", "300", "--summary", "--plot", link.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(IsPng(ReadAll(picture)));
    EXPECT_TRUE(fs::is_symlink(link));
    // The file that takes the old one's place must carry on its mode. A new file made with the
    // usual defaults would generally not have 0640.
    EXPECT_EQ(fs::status(picture).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "nothing but the picture and the link";

    // Without a standard output, the file the program writes cannot take its place.
    const Outcome closed = RunSim({"--ticks", "300", "--summary", "--plot", picture.string()},
                                  WithOutput(StandardOutput::kClosed));
    EXPECT_EQ(closed.exitCode, 1);
    // Checks just the end of standard error, so other messages may come before this one.
    EXPECT_TRUE(closed.err.ends_with("veldrana-sim: cannot write to standard output\n"))
        << closed.err;
    EXPECT_TRUE(IsPng(ReadAll(picture)));
}

// The file that takes the old one's place keeps its owner and group where the user may give
// them, and a file the user may not write is refused as a shell's redirection refuses it.
TEST(VeldranaSimPlot, AReplacedFileKeepsItsOwnerAndAReadOnlyOneIsTheUsersChoice) {
    const TempFolder folder;
    const fs::path picture = folder.Path() / "run.png";
    struct Case {
        const char* name;
        fs::perms permissions;
        bool otherOwner;  // owned by another user (only the superuser may do this)
    };
    const Case cases[] = {
        {"another user's file", fs::perms(0666), true},
        {"a read-only file", fs::perms(0444), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file. The one left by the case before may be read-only or
        // belong to someone else, and deleting it needs rights on the folder, not on the file.
        fs::remove(picture);
        std::ofstream(picture) << "the old picture";
        fs::permissions(picture, c.permissions);
        if (c.otherOwner && chown(picture.c_str(), 65534, 65534) != 0) {
            continue;  // not the superuser: no file of another user to replace here
        }
        // What `> picture` would do: a user who may not write the file is refused.
        const bool writable = access(picture.c_str(), W_OK) == 0;
        struct stat before {};
        stat(picture.c_str(), &before);
        const Outcome run = RunSim({"--ticks", "3", "--plot", picture.string()});
        EXPECT_EQ(run.exitCode, writable ? 0 : 1) << run.err;
        // One line for both results: a picture if the file could be written, and otherwise the old
        // text, which is not a PNG.
        EXPECT_EQ(IsPng(ReadAll(picture)), writable);
        struct stat after {};
        stat(picture.c_str(), &after);
        // Owner, group and mode must be the same afterwards, whether the file was replaced or the
        // run was refused.
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

TEST(VeldranaSimPlot, AnUnwritablePathIsExitCodeOneAndLeavesNoFile) {
    const TempFolder folder;
    std::ofstream(folder.Path() / "plain-file") << "x";
    fs::create_directory(folder.Path() / "a-folder");
    // Three different reasons to fail: the folder is missing, a plain file stands where a folder
    // is needed, and the path is itself a folder.
    const std::vector<fs::path> paths = {
        folder.Path() / "no-such-folder" / "run.png",
        folder.Path() / "plain-file" / "run.png",
        folder.Path() / "a-folder",
    };
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        const Outcome run = RunSim({"--ticks", "100", "--summary", "--plot", path.string()});
        EXPECT_EQ(run.exitCode, 1);
        // The summary was asked for as well, yet it must not appear once the picture has failed.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("veldrana-sim: cannot write the picture " + path.string()),
                  std::string::npos)
            << run.err;
        // Lists the whole tree, so leftovers inside a-folder are found too. The names are sorted
        // because a directory is read in no particular order.
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "plain-file"}));
    }
}

// --- Water ----------------------------------------------------------------------------------

// The defaults --help states, "(default VALUE)" in an option's entry, by option.
std::map<std::string, std::string> DocumentedDefaults() {
    const Outcome help = RunSim({"--help"});
    std::map<std::string, std::string> defaults;
    std::string option;
    for (const std::string& line : Split(help.out, '\n')) {
        if (line.starts_with("  --")) {
            // The option's name runs from after the indent to the next blank, so "  --every N"
            // gives "--every". It stays current over the more deeply indented lines below it,
            // where the default may be stated.
            option = line.substr(2, line.find(' ', 2) - 2);
        } else if (!line.starts_with("      ")) {
            // Any other line with less than six blanks ends the entry, so a "(default ...)" in
            // later prose is not credited to the last option.
            option.clear();
        }
        const auto at = line.find("(default ");
        if (!option.empty() && at != std::string::npos) {
            // 9 is the length of "(default ", so the value starts right behind it and ends before
            // the closing bracket: "(default 1)" gives "1". The opening words have to stand on one
            // line to be found.
            const auto value = at + 9;
            defaults[option] = line.substr(value, line.find(')', value) - value);
        }
    }
    return defaults;
}

// Each run, once as it is and once with the defaults --help states for its options spelled
// out, writes the same.
TEST(VeldranaSimOptions, TheDocumentedDefaultsAreTheOnesUsed) {
    const std::map<std::string, std::string> defaults = DocumentedDefaults();
    struct Case {
        std::vector<std::string> args;
        // These are spelled out with their documented values in the second run. They must be
        // absent from `args`, or the first run would not be using the built-in default.
        std::vector<std::string> defaulted;  // options left out of `args`
    };
    const Case cases[] = {
        {{"--ticks", "700", "--summary"}, {"--percent", "--direction", "--every", "--from"}},
        {{"--ticks", "30"}, {"--every", "--from"}},
        {{"--water", "--percent", "60"},
         {"--span-length", "--end-speed", "--flow", "--sprinkler-spacing", "--wetted-radius",
          "--pattern", "--cell-size", "--turns", "--direction", "--efficiency"}},
    };
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        std::vector<std::string> spelled = c.args;
        for (const std::string& option : c.defaulted) {
            // Must hold before defaults.at is used below, which would throw for a missing option.
            ASSERT_TRUE(defaults.contains(option)) << option << " documents no default";
            spelled.insert(spelled.end(), {option, defaults.at(option)});
            covered.push_back(option);
        }
        SCOPED_TRACE(testing::PrintToString(spelled));
        const Outcome plain = RunSim(c.args);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        const Outcome withDefaults = RunSim(spelled);
        EXPECT_EQ(withDefaults.exitCode, 0) << withDefaults.err;
        EXPECT_TRUE(plain.out == withDefaults.out) << plain.out << withDefaults.out;
    }
    for (const auto& [option, value] : defaults) {
        // The other direction of the check: an option that gains a documented default fails here
        // until it is put into one of the cases.
        EXPECT_NE(std::ranges::find(covered, option), covered.end())
            << option << " (default " << value << ") is in no case";
    }

    auto report = ReadSummary(RunSim({"--water", "--percent", "60"}).out);
    EXPECT_EQ(report["Run/turns of the end tower"], "1 (11856 ticks)");
    EXPECT_TRUE(report["Machine/percent-timer cycle"].starts_with("334 ticks = 14.57 min"));
}

TEST(VeldranaSimWater, TheFiguresTheGridAndTheMapDescribeTheSameWater) {
    const TempFolder folder;
    const fs::path map = folder.Path() / "field.png", grid = folder.Path() / "field.csv";
    const Outcome run =
        RunSim({"--water", "--percent", "50", "--cell-size", "2", "--water-map", map.string(),
                "--water-csv", grid.string()},
               WithEnvironment({{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, {}}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = ReadSummary(run.out);

    // "V m3 on the grid, V m3 pumped"
    const std::vector<std::string> balance = Split(report["Depth (whole run)/water balance"], ' ');
    ASSERT_EQ(balance.size(), 8u) << report["Depth (whole run)/water balance"];
    EXPECT_EQ(balance[0], balance[5]);
    const Csv cells(ReadAll(grid));
    EXPECT_EQ(cells.Header(), "x_m,y_m,depth_mm");
    double volume = 0;
    for (std::size_t row = 0; row < cells.Rows(); ++row) {
        // A depth in millimetres over a cell of 2 m by 2 m: 8.16 mm is 0.00816 m x 4 m2 = 0.03264
        // m3. The 2 x 2 has to follow the --cell-size given above.
        volume += cells.Value(row, "depth_mm") / 1000 * 2 * 2;
    }
    EXPECT_NEAR(volume, ToDouble(balance[0]), 0.001);
    const double side = std::sqrt(static_cast<double>(cells.Rows()));
    // The number of rows must be a square number. The checks below add that the first cell has
    // equal coordinates and that the last one lies opposite it, so the grid is centred on 0.
    EXPECT_EQ(side, std::floor(side)) << "a square grid";
    EXPECT_EQ(cells.Value(0, "x_m"), cells.Value(0, "y_m"));
    EXPECT_EQ(cells.Value(0, "x_m"), -cells.Value(cells.Rows() - 1, "x_m"));

    const QImage image(QString::fromStdString(map.string()), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 1060));
    // The field's colours fill most of the circle the tip sweeps, some 370 pixels across.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            // The spread is 0 for white, black and grey and grows with the strength of a colour,
            // so text, axes and background are left out of the count.
            coloured += spread > 60 ? 1 : 0;
        }
    }
    // A circle with a radius of 370 pixels covers about 430000 pixels, so roughly 70 % of it has
    // to be coloured.
    EXPECT_GT(coloured, 300000);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "nothing but the two files";
}

// Every figure is text a reader can use, however far the settings go; a figure that would
// mislead says so.
TEST(VeldranaSimWater, EveryFigureIsFiniteTextAndAMisleadingOneSaysSo) {
    struct Case {
        std::vector<std::string> args;
        std::string entry;     // "Section/label" of the report
        std::string expected;  // how its value starts
        std::string note;      // on standard error, or empty for nothing there
    };
    // Some numbers traced: 21.85 m / 8 m = 2.73 wetted radii. At percent 150 the rule would give
    // 8.16 x 100 / 150 = 5.44 mm, but 8.16 is expected because the percent counts as 100. Cells of
    // 4 m give 8 / 4 = 2 per wetted radius and bring the note, while cells of 2 m give exactly 4
    // and do not. 100 / 1e-320 is beyond the range of a double, and 100 / 1e-300 is finite but has
    // about 300 digits.
    const Case cases[] = {
        {{"--percent", "1e100"},
         "Spoking/end tower per cycle",
         "the end tower never stops: no spoking",
         ""},
        {{}, "Spoking/end tower per cycle", "the end tower never stops: no spoking", ""},
        {{"--percent", "50"}, "Spoking/end tower per cycle", "21.85 m = 2.73 wetted radii", ""},
        // Above 100 the machine runs as at 100, and so does the rule.
        {{"--percent", "150"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "8.16 mm (depth(100) = 8.16 mm)",
         ""},
        {{"--cell-size", "4"},
         "Machine/grid",
         "cells of 4 m (fewer than 4 cells per wetted radius",
         "veldrana-sim: note: fewer than 4 cells per wetted radius of 8 m"},
        {{"--cell-size", "2"}, "Machine/grid", "cells of 2 m\n", ""},
        // A percent so small that 100/p overflows, or has hundreds of digits: beyond any field.
        {{"--percent", "1e-320", "--cell-size", "2"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "more than 10^6 mm (depth(100) = 8.16 mm)",
         ""},
        {{"--percent", "1e-300", "--cell-size", "2"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "more than 10^6 mm (depth(100) = 8.16 mm)",
         ""},
        {{"--percent", "0", "--cell-size", "2"},
         "Depth (whole run)/rule depth(100) x 100/p",
         "none at percent 0\n",
         ""},
        // The corners of what a real machine can be.
        {{"--end-speed", "0.5", "--span-length", "80", "--flow", "2000", "--percent", "0.5"},
         "Machine/tick",
         "25.120 s",
         ""},
        {{"--cycle-seconds", "10", "--span-length", "20", "--flow", "1", "--wetted-radius", "1.5",
          "--cell-size", "0.25"},
         "Machine/tick",
         "0.030 s",
         ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--water"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Only line ends and printable ASCII may appear, so the report reads the same in any
        // terminal or encoding.
        EXPECT_TRUE(std::ranges::all_of(run.out, [](char ch) {
            return ch == '\n' || (ch >= ' ' && ch < 127);
        })) << run.out;
        EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
        auto report = ReadSummary(run.out);
        // The newline is added so that an expected text can ask for the end of the value: "cells
        // of 2 m\n" does not match "cells of 2 m (fewer than ...".
        EXPECT_TRUE((report[c.entry] + "\n").starts_with(c.expected)) << report[c.entry];
        if (c.entry.ends_with("x 100/p")) {
            EXPECT_LE(report[c.entry].size(), 80u) << "a depth in the report's usual width";
        }
        // A case without a note demands an empty standard error, so a note printed where it is not
        // due fails as well.
        EXPECT_TRUE(c.note.empty() ? run.err.empty() : run.err.starts_with(c.note)) << run.err;
    }
}

// The design figures at the defaults, worked by hand (water/DesignFigures.h), and the
// percent-timer table against runs at each of its percents.
TEST(VeldranaSimWater, TheDesignFiguresAndThePercentTableMatchTheirOwnRuns) {
    const Outcome run = RunSim({"--water", "--percent", "60", "--cell-size", "2", "--soil-intake",
                                "50", "--efficiency", "80", "--percent-table", "10,50,100"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = ReadSummary(run.out);
    // The section's title is part of the key, comma and brackets included, so a change of its
    // wording has to be made here too.
    const std::string rates =
        "Application rate (under the sprinklers, whatever the percent timer)/";
    // The figures can be checked against one another: 4/pi x 91.8 = 116.9 mm/h. In the next check,
    // run-off beyond 54.4 m of a circle of 175 m leaves 1 - (54.4 / 175)^2 = 0.903 of the area,
    // the 90.3 %.
    EXPECT_EQ(report[rates + "end tower, 150 m"],
              "mean 91.8 mm/h, peak 137.8 mm/h (an elliptical profile, 4/pi x mean: 116.9 mm/h)");
    EXPECT_EQ(report[rates + "run-off, soil intake 50 mm/h"],
              "expected beyond 54.4 m, 90.3 % of the area");
    EXPECT_EQ(report[rates + "system capacity"], "37.42 mm/day, 4.33 L/s per ha");

    const std::string table = "Percent-timer table (net depth at 80 % efficiency)/percent ";
    for (const std::string percent : {"10", "50", "100"}) {
        SCOPED_TRACE(percent);
        auto own = ReadSummary(
            RunSim({"--water", "--percent", percent, "--cell-size", "2", "--efficiency", "80"})
                .out);
        // The first word of each value is its number, without the unit. Joined again they must
        // give the table's row exactly, so table and report have to round in the same way.
        const std::string hours = Split(own["Run/time per turn"], ' ')[0];
        const std::string gross = Split(own["Depth (whole run)/mean gross depth Q*T/A"], ' ')[0];
        const std::string net = Split(own["Depth (whole run)/net depth"], ' ')[0];
        EXPECT_EQ(report[table + percent],
                  hours + " h per turn, " + gross + " mm gross, " + net + " mm net");
    }
    // Nine characters take in the unit and the blank after it, so neither a longer number nor
    // another unit would match.
    EXPECT_EQ(report["Depth (whole run)/net depth"].substr(0, 9), "10.75 mm ")
        << "80 % of the gross 13.44 mm at percent 60";
}

// The radial profile: a few hundred rows a spreadsheet opens, reading the same cans as the
// report's circles; --decimal-comma writes each CSV with ';' and ','.
TEST(VeldranaSimWater, TheProfileAndTheDecimalComma) {
    const TempFolder folder;
    const fs::path profile = folder.Path() / "profile.csv", grid = folder.Path() / "grid.csv";
    const fs::path commaProfile = folder.Path() / "perfil.csv",
                   commaGrid = folder.Path() / "grade.csv";
    const std::vector<std::string> common = {"--percent", "50", "--cell-size", "2"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), common.begin(), common.end());
        return RunSim(args);
    };
    const Outcome plain =
        with({"--water", "--water-profile", profile.string(), "--water-csv", grid.string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Leaves out --water: asking for a water file is enough to start the water run.
    const Outcome comma = with({"--water-profile", commaProfile.string(), "--water-csv",
                                commaGrid.string(), "--decimal-comma"});
    ASSERT_EQ(comma.exitCode, 0) << comma.err;

    const Csv rows(ReadAll(profile));
    EXPECT_EQ(rows.Header(), "radius_m,mean_depth_mm,lowest_depth_mm,highest_depth_mm,cu_percent");
    // 175 + 8 = 183, the first row being radius 1 m. That is why row 149 below is the one for 150
    // m.
    EXPECT_EQ(rows.Rows(), 183u) << "a row a metre out to the tip's 175 m and a wetted radius";
    auto report = ReadSummary(plain.out);
    const std::string endTower =
        report["Uniformity along travel (cans every 1 m of arc)/end tower, 150 m"];
    EXPECT_EQ(rows.Value(149, "radius_m"), 150);
    char cu[16];
    // Formats the profile's value with the one decimal the report uses and compares the two as
    // text. The longest possible result, "CU 100.0 %", fits the 16 bytes with room to spare.
    std::snprintf(cu, sizeof cu, "CU %.1f %%", rows.Value(149, "cu_percent"));
    EXPECT_TRUE(endTower.starts_with(cu)) << endTower << " against " << cu;
    for (std::size_t row = 0; row < rows.Rows(); ++row) {
        // A circle's mean cannot lie outside its own lowest and highest depth. Rows with equal
        // depths, such as dry ones, pass too.
        EXPECT_LE(rows.Value(row, "lowest_depth_mm"), rows.Value(row, "mean_depth_mm"));
        EXPECT_LE(rows.Value(row, "mean_depth_mm"), rows.Value(row, "highest_depth_mm"));
    }

    for (const auto& [dot, decimalComma] : {std::pair{profile, commaProfile}, {grid, commaGrid}}) {
        std::string expected = ReadAll(dot);
        // The separators must be exchanged before the decimal points: "150,8.2" becomes "150;8.2"
        // and then "150;8,2". In the other order the new decimal commas would turn into semicolons
        // as well.
        std::ranges::replace(expected, ',', ';');
        std::ranges::replace(expected, '.', ',');
        EXPECT_TRUE(ReadAll(decimalComma) == expected) << decimalComma;
    }
}

// A grid larger than a spreadsheet opens is still written, with a note that says so.
TEST(VeldranaSimWater, AGridBeyondASpreadsheetsRowsIsWrittenWithANote) {
    struct Case {
        std::vector<std::string> args;
        bool note;
    };
    // 1108 x 1108 = 1227664 rows, more than the 1048576 named in the note. The same field in 2 m
    // cells stays far below that.
    const Case cases[] = {
        {{"--wetted-radius", "1.5", "--cell-size", "0.32"}, true},  // 1108 x 1108 cells
        {{"--wetted-radius", "1.5", "--cell-size", "2"}, false},
    };
    for (const Case& c : cases) {
        // The grid goes to /dev/null, as only the exit code and the note matter here.
        std::vector<std::string> args = {"--water-csv", "/dev/null", "--percent", "100"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("more than the 1048576 a spreadsheet opens") != std::string::npos,
                  c.note)
            << run.err;
    }
}

// With --depth-scale the colour scale is the same for runs whose deepest cells differ.
TEST(VeldranaSimWater, AFixedDepthScaleMakesMapsOfDifferentRunsCompare) {
    const TempFolder folder;
    // The colour bar and its labels, right of the map.
    auto scale = [&](const std::string& percent, const std::vector<std::string>& extra) {
        // A second call with the same percent writes over the first call's file. That does no
        // harm, because the picture has been loaded into memory by then.
        const fs::path map = folder.Path() / ("map" + percent + ".png");
        std::vector<std::string> args = {"--water-map", map.string(),  "--percent",
                                         percent,       "--cell-size", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Cuts out the strip from x = 870 to the right edge, 870 + 130 = 1000 pixels. The map
        // itself differs between the runs and must stay outside it.
        return QImage(QString::fromStdString(map.string()), "PNG").copy(870, 20, 130, 860);
    };
    EXPECT_NE(scale("50", {}), scale("100", {})) << "each scale reaches its own deepest cell";
    EXPECT_EQ(scale("50", {"--depth-scale", "40"}), scale("100", {"--depth-scale", "40"}));
    // Shows that the option's value reaches the scale. A scale that was simply the same for all
    // maps would pass the check above but not this one.
    EXPECT_NE(scale("100", {"--depth-scale", "40"}), scale("100", {"--depth-scale", "20"}));
}

TEST(VeldranaSimWater, ANamedPipeIsWrittenThroughToItsReaderAndNobodyReadingItFails) {
    const TempFolder folder;
    const fs::path fifo = folder.Path() / "grid.csv", file = folder.Path() / "file.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> settings = {"--percent", "50", "--cell-size", "4",
                                               "--decimal-comma"};
    auto run = [&](const std::string& option, const fs::path& path, const RunSetup& setup) {
        std::vector<std::string> args = {option, path.string()};
        args.insert(args.end(), settings.begin(), settings.end());
        return RunSim(args, setup);
    };
    for (const std::string option : {"--water-csv", "--water-profile"}) {
        SCOPED_TRACE(option);
        // The same command into a plain file, first, to have the bytes the pipe's reader must
        // receive.
        ASSERT_EQ(run(option, file, {}).exitCode, 0);
        const Outcome read = run(option, fifo, ReadingFifo(fifo));
        EXPECT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(read.fifo, ReadAll(file)) << "the pipe's reader gets what a file gets";

        // Nobody reads: after a few seconds' wait for a reader, the output has failed.
        const Outcome unread = run(option, fifo, {});
        EXPECT_EQ(unread.exitCode, 1);
        EXPECT_NE(unread.err.find(fifo.string() +
                                  ": nobody opened the named pipe for reading within 5 s"),
                  std::string::npos)
            << unread.err;
        // After one successful and one failed run the path must still be a pipe and not a file put
        // in its place.
        EXPECT_EQ(FileKind(fifo).first, S_IFIFO);
    }
    // The grid at 1 m cells, some megabytes, to a reader that takes ten bytes and goes.
    RunSetup stops = ReadingFifo(fifo);
    stops.fifoReaderStops = true;
    const Outcome stopped = RunSim({"--water-csv", fifo.string()}, stops);
    // A reader that leaves a named output is an ordinary failed output with a message and exit
    // code 1, unlike standard output, where the program ends quietly with 141.
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.err,
              "veldrana-sim: cannot write the grid " + fifo.string() + ": Broken pipe\n");
    // The first ten bytes of "x_m,y_m,depth_mm", as many as the stopping reader takes.
    EXPECT_EQ(stopped.fifo, "x_m,y_m,de");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"file.csv", "grid.csv"})) << "nothing else made";
}

TEST(VeldranaSimWater, AnUnwritableOutputIsExitCodeOneAndLeavesWhatWasThere) {
    const TempFolder folder;
    fs::create_directory(folder.Path() / "a-folder");
    std::ofstream(folder.Path() / "old.csv") << "kept";
    const std::vector<std::vector<std::string>> cases = {
        {"--water-csv", (folder.Path() / "no-such-folder" / "grid.csv").string()},
        {"--water-map", (folder.Path() / "a-folder").string()},
        {"--water-csv", (folder.Path() / "old.csv" / "grid.csv").string()},
        {"--water-profile", (folder.Path() / "no-such-folder" / "profile.csv").string()},
        // The grid, written as it is formatted, fails at its first piece.
        {"--water-csv", "/dev/full"},
    };
    // Copied in each round so that the common options can be added. The path stays at index 1,
    // where the check of the message looks for it.
    for (std::vector<std::string> args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        args.insert(args.end(), {"--water", "--cell-size", "4"});
        const Outcome run = RunSim(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "") << "no figures after a failed output";
        EXPECT_NE(run.err.find(args[1]), std::string::npos) << run.err;
        // Neither a partial output nor a temporary file may remain, and old.csv, which one case
        // uses as if it were a folder, must keep its text.
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "old.csv"}));
        EXPECT_EQ(ReadAll(folder.Path() / "old.csv"), "kept");
    }
}

}  // namespace
