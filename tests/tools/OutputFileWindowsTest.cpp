// OutputFile's Windows side, under Wine: UTF-8 paths reach the system as the same names,
// regular files are replaced whole, devices written straight through, failures reported
// with what was there left alone.
#include <gtest/gtest.h>

#include <windows.h>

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

// Paths as the program passes them: UTF-8.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> Names(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFileWindowsTest : public testing::Test {
  protected:
    OutputFileWindowsTest() {
        folder_ = fs::temp_directory_path() /
                  ("output-file-test-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder_);
        fs::create_directory(folder_);
    }
    ~OutputFileWindowsTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(OutputFileWindowsTest, AFileNameBeyondAsciiIsTheNameOnDisk) {
    // "irrigação 🌾.csv": two-byte forms and a surrogate pair in UTF-16.
    const fs::path name(u8"irriga\u00E7\u00E3o \U0001F33E.csv");
    EXPECT_EQ(CheckOutputFile(Utf8(folder_ / name)), "");
    EXPECT_EQ(WriteOutputFile(Utf8(folder_ / name), "a,b\n"), "");
    EXPECT_EQ(Names(folder_), std::vector<fs::path>{name});
    EXPECT_EQ(ReadAll(folder_ / name), "a,b\n");
}

TEST_F(OutputFileWindowsTest, NamesUpToTheLongestAFolderTakesAreWrittenAndReplaced) {
    // The temporary file beside a name must fit where the name fits: 243 characters and more
    // once failed. The last: a surrogate pair where the temporary name's copy of it ends
    // (and 253 bytes in UTF-8, within what Wine's Linux file system takes).
    const std::wstring pair = L"\U0001F33E";
    const std::wstring names[] = {std::wstring(243, L'a'), std::wstring(255, L'b'),
                                  std::wstring(63, L'c') + pair + std::wstring(186, L'c')};
    for (const std::wstring& name : names) {
        SCOPED_TRACE(name.size());
        const fs::path path = folder_ / name;
        EXPECT_EQ(CheckOutputFile(Utf8(path)), "");
        EXPECT_EQ(WriteOutputFile(Utf8(path), "new"), "");
        EXPECT_EQ(WriteOutputFile(Utf8(path), "newer"), "");
        EXPECT_EQ(ReadAll(path), "newer");
        EXPECT_EQ(Names(folder_), std::vector<fs::path>{name});
        fs::remove(path);
    }
}

TEST_F(OutputFileWindowsTest, AnExistingFileIsReplacedWhole) {
    const fs::path path = folder_ / "old.csv";
    std::ofstream(path) << "a much longer text than the new one";
    EXPECT_EQ(WriteOutputFile(Utf8(path), "short"), "");
    EXPECT_EQ(ReadAll(path), "short");
    EXPECT_EQ(Names(folder_), std::vector<fs::path>{"old.csv"});
}

TEST_F(OutputFileWindowsTest, APathThatCannotTakeAFileFailsBeforeAndWhenWriting) {
    fs::create_directory(folder_ / "a-folder");
    for (const fs::path& path : {folder_ / "a-folder", folder_ / "missing" / "run.csv"}) {
        SCOPED_TRACE(Utf8(path));
        const std::string checked = CheckOutputFile(Utf8(path));
        EXPECT_TRUE(checked.starts_with(Utf8(path) + ": ")) << checked;
        EXPECT_EQ(WriteOutputFile(Utf8(path), "bytes"), checked);
    }
    EXPECT_EQ(CheckOutputFile(Utf8(folder_ / "a-folder")),
              Utf8(folder_ / "a-folder") + ": Is a directory");
    EXPECT_EQ(Names(folder_), std::vector<fs::path>{"a-folder"});
    EXPECT_TRUE(fs::is_empty(folder_ / "a-folder"));
}

TEST_F(OutputFileWindowsTest, TheNullDeviceIsWrittenStraightThrough) {
    EXPECT_EQ(CheckOutputFile("NUL"), "");
    EXPECT_EQ(WriteOutputFile("NUL", "gone"), "");
    EXPECT_EQ(Names(folder_), std::vector<fs::path>{});
}

}  // namespace
