// The one way veldrana-sim writes a file: regular files replaced whole, everything else
// written straight through, and every failure reported with what was there left alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OutputFile.h"

namespace {

namespace fs = std::filesystem;
using veldrana_sim::CheckOutputFile;
using veldrana_sim::WriteOutputFile;

// The stream buffer is copied whole, so line ends and length are compared as they stand. A path
// that cannot be opened gives an empty string, just as an empty file does.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists what lies directly in the folder, links under their own names, so a temporary file left
// behind shows up as an extra entry. directory_iterator promises no order, hence the sort.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFileTest : public testing::Test {
  protected:
    OutputFileTest() {
        // mkdtemp writes the unique name over the six X's in place, so it needs this writable copy
        // of the pattern.
        std::string pattern = (fs::temp_directory_path() / "output-file-test-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~OutputFileTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(OutputFileTest, ANewFileGetsTheBytesAndTheUsualPermissions) {
    // The expected 0644 is 0666 less the bits of 022, so the mask is fixed first. It belongs to
    // the whole process and is put back before the checks.
    const mode_t mask = umask(022);
    const fs::path path = folder_ / "new.csv";
    EXPECT_EQ(CheckOutputFile(path.string()), "");
    EXPECT_EQ(WriteOutputFile(path.string(), "a,b\n1,2\n"), "");
    umask(mask);
    EXPECT_EQ(ReadAll(path), "a,b\n1,2\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644));
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"new.csv"});
}

TEST_F(OutputFileTest, AnExistingFileIsReplacedWholeKeepingItsPermissions) {
    const fs::path path = folder_ / "old.csv";
    std::ofstream(path) << "a much longer text than the new one";
    // 0604 is neither a private 0600 nor the usual 0644, so finding it afterwards shows that the
    // old file's mode was carried over.
    fs::permissions(path, fs::perms(0604));
    EXPECT_EQ(WriteOutputFile(path.string(), "short"), "");
    EXPECT_EQ(ReadAll(path), "short");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0604));
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"old.csv"});
}

TEST_F(OutputFileTest, ALinkIsFollowedToTheFileItNamesOrWillName) {
    fs::create_directory(folder_ / "real");
    std::ofstream(folder_ / "real" / "there.csv") << "old";
    // A relative target is resolved from the link's own folder, so both links lead into real/. The
    // second names a file that does not exist yet.
    fs::create_symlink("real/there.csv", folder_ / "link.csv");
    fs::create_symlink("real/later.csv", folder_ / "dangling.csv");
    EXPECT_EQ(WriteOutputFile((folder_ / "link.csv").string(), "new"), "");
    EXPECT_EQ(WriteOutputFile((folder_ / "dangling.csv").string(), "made"), "");
    // is_symlink looks at the link itself; a new file renamed over the link's name would fail
    // here.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.csv"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.csv"));
    EXPECT_EQ(ReadAll(folder_ / "real" / "there.csv"), "new");
    EXPECT_EQ(ReadAll(folder_ / "real" / "later.csv"), "made");
    EXPECT_EQ(Names(folder_ / "real"), (std::vector<std::string>{"later.csv", "there.csv"}));
}

TEST_F(OutputFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    const fs::path path = folder_ / "kept.csv";
    std::ofstream(path) << "the old contents";
    // A file-size limit makes the write fail part-way, even for root.
    struct sigaction ignore {};
    struct sigaction previous {};
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with
    // EFBIG, the "File too large" expected below.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = WriteOutputFile(path.string(), std::string(5000, 'x'));
    // Handed over in pieces, the output is told of the failure and stops producing.
    int piecesAfterFailure = 0;
    const std::string streamed =
        WriteOutputFile(path.string(), [&](const veldrana_sim::ByteSink& write) {
            bool failed = false;
            for (int piece = 0; piece < 10; ++piece) {
                // Counts the pieces offered once a failure is known. Pieces of 300 bytes reach
                // 300, 600 and 900; the fourth would make 1200, over the limit of 1000.
                piecesAfterFailure += failed;
                // write stands first in the condition so that it is called even after a failure,
                // while failed, once true, stays true.
                failed = !write(std::string(300, 'y')) || failed;
            }
            // If no failure was reported the count ends at -100, which cannot pass for the
            // expected 6.
            piecesAfterFailure -= failed ? 0 : 100;
        });
    // The limit and the signal setting hold for the whole process, so they are undone before the
    // checks, whose own messages may go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(message, path.string() + ": File too large");
    EXPECT_EQ(streamed, path.string() + ": File too large");
    EXPECT_EQ(piecesAfterFailure, 6) << "the fourth piece fails, six follow it";
    EXPECT_EQ(ReadAll(path), "the old contents");
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"kept.csv"});
}

TEST_F(OutputFileTest, PiecesArriveInOrderAsOneFile) {
    const fs::path path = folder_ / "pieces.csv";
    std::ofstream(path) << "old";
    EXPECT_EQ(WriteOutputFile(path.string(),
                              [](const veldrana_sim::ByteSink& write) {
                                  // The empty piece must succeed and add nothing, rather than
                                  // count as the end or as a failure.
                                  for (const char* piece : {"a,b\n", "", "1,2\n", "3,4\n"}) {
                                      EXPECT_TRUE(write(piece));
                                  }
                              }),
              "");
    EXPECT_EQ(ReadAll(path), "a,b\n1,2\n3,4\n");
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"pieces.csv"});
}

TEST_F(OutputFileTest, APathThatCannotTakeAFileFailsBeforeAndWhenWriting) {
    fs::create_directory(folder_ / "a-folder");
    std::ofstream(folder_ / "plain") << "x";
    struct Case {
        fs::path path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {folder_ / "a-folder", "Is a directory"},
        {folder_ / "missing" / "run.csv", "No such file or directory"},
        {folder_ / "plain" / "run.csv", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const std::string expected = c.path.string() + ": " + c.reason;
        EXPECT_EQ(CheckOutputFile(c.path.string()), expected);
        EXPECT_EQ(WriteOutputFile(c.path.string(), "bytes"), expected);
    }
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"a-folder", "plain"}));
    EXPECT_TRUE(fs::is_empty(folder_ / "a-folder"));
}

TEST_F(OutputFileTest, DevicesAreWrittenStraightThroughAndStayDevices) {
    EXPECT_EQ(CheckOutputFile("/dev/null"), "");
    EXPECT_EQ(WriteOutputFile("/dev/null", "gone"), "");
    EXPECT_EQ(WriteOutputFile("/dev/full", "no room"), "/dev/full: No space left on device");
    // Had a new file been renamed over a device, its name would now stand for a regular file.
    for (const char* device : {"/dev/null", "/dev/full"}) {
        EXPECT_TRUE(fs::is_character_file(device)) << device;
    }
}

TEST_F(OutputFileTest, AMessageIsOneLine) {
    // The folder does not exist, so the write fails and the path is quoted in the message, with
    // the newline and the escape character spelled out as visible text.
    const fs::path path = folder_ / "no\nsuch" / "run\x1b.csv";
    EXPECT_EQ(WriteOutputFile(path.string(), "x"),
              (folder_ / "no\\nsuch" / "run\\x1b.csv").string() + ": No such file or directory");
}

}  // namespace
