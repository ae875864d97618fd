// Runs the real veldrana-sim program for the tests and reads what it writes: its outputs, its
// CSV by tick and column, its reports by section and label.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace sim_test {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
    std::string fifo;  // what arrived on RunSetup::fifo
};

std::string ReadAll(const fs::path& path);

// A folder of its own for each test, removed afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Changes to the test's own environment for the program's run.
struct Environment {
    std::vector<std::string> unset;  // names to leave out
    std::vector<std::string> add;    // NAME=value entries
};

// Where the program's standard output goes.
enum class StandardOutput {
    kFile,         // a file, read into Outcome::out
    kPipe,         // a pipe, read into Outcome::out while the program runs
    kFull,         // /dev/full: every write fails
    kClosed,       // no standard output at all
    kReaderStops,  // a pipe whose reader takes the first bytes and goes, as `| head -c 10`
};

struct RunSetup {
    Environment environment;
    StandardOutput out = StandardOutput::kFile;
    std::optional<fs::path> fifo;  // a named pipe read into Outcome::fifo while the program runs
    bool fifoReaderStops = false;  // its reader takes the first bytes and goes
};

RunSetup WithEnvironment(Environment environment);
RunSetup WithOutput(StandardOutput out);
RunSetup ReadingFifo(const fs::path& fifo);

// Runs veldrana-sim with `args` and waits for its end.
Outcome RunSim(const std::vector<std::string>& args, const RunSetup& setup = {});

std::vector<std::string> Split(std::string_view text, char separator);
double ToDouble(const std::string& text);

inline constexpr std::string_view kHeader =
    "tick,relative_time,end_angle,middle_angle,first_angle,middle_latch,first_latch,direction,"
    "first_x,first_y,middle_x,middle_y,end_x,end_y,tip_x,tip_y,span1_heading,span2_heading,"
    "span3_heading,middle_misalignment,first_misalignment";

// The CSV a run printed, its cells addressed by tick and column name.
class Csv {
  public:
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
    std::int64_t TickOf(std::size_t row) const {
        return static_cast<std::int64_t>(ToDouble(rows_[row][0]));
    }
    const std::string& Cell(std::size_t row, const std::string& column) const {
        return rows_[row].at(columns_.at(column));
    }
    double Value(std::size_t row, const std::string& column) const {
        return ToDouble(Cell(row, column));
    }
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

// The summary's "label: value" lines, keyed "Section/label".
std::map<std::string, std::string> ReadSummary(const std::string& text);

// The kind of file at a path, and for a device which one.
std::pair<mode_t, dev_t> FileKind(const fs::path& path);

}  // namespace sim_test
