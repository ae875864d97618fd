// veldrana-sim --plot: the picture, and the file it goes to.
#include <QColor>
#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "SimRunner.h"

namespace {

using namespace sim_test;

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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "nothing but the picture";
}

// A run the panel stops early is drawn over the ticks it ran: the end tower's line reaches the
// right of the picture, not a sliver at its left.
TEST(VeldranaSimPlot, ARunThePanelStoppedFillsTheAxis) {
    const TempFolder folder;
    const fs::path picture = folder.Path() / "stopped.png";
    const Outcome run = RunSim({"--ticks", "20000", "--stop-at", "45", "--plot", picture.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage image(QString::fromStdString(picture.string()), "PNG");
    ASSERT_FALSE(image.isNull());
    int rightmost = 0;
    for (int y = 0; y < image.height() / 2; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(0x00, 0x72, 0xB2)) {
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_GT(rightmost, image.width() * 9 / 10);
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

TEST(VeldranaSimPlot, APipeOrADeviceIsWrittenStraightThroughAndStaysWhatItIs) {
    const TempFolder folder;
    const fs::path fifo = folder.Path() / "pipe.png";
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
        const Outcome run =
            RunSim({"--ticks", "300", "--plot", "/dev/stdout"}, WithOutput(StandardOutput::kPipe));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(IsPng(run.out)) << run.out.size() << " bytes on standard output";
    }
    const auto null = FileKind("/dev/null");
    const auto full = FileKind("/dev/full");
    {
        SCOPED_TRACE("/dev/null");
        const Outcome run = RunSim({"--ticks", "300", "--plot", "/dev/null"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FileKind("/dev/null"), null);
    }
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
    fs::create_symlink("run.png", link);
    const Outcome run = RunSim({"--ticks", "300", "--summary", "--plot", link.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(IsPng(ReadAll(picture)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(picture).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "nothing but the picture and the link";

    // Without a standard output, the file the program writes cannot take its place.
    const Outcome closed = RunSim({"--ticks", "300", "--summary", "--plot", picture.string()},
                                  WithOutput(StandardOutput::kClosed));
    EXPECT_EQ(closed.exitCode, 1);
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
        EXPECT_EQ(IsPng(ReadAll(picture)), writable);
        struct stat after {};
        stat(picture.c_str(), &after);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

TEST(VeldranaSimPlot, AnUnwritablePathIsExitCodeOneAndLeavesNoFile) {
    const TempFolder folder;
    std::ofstream(folder.Path() / "plain-file") << "x";
    fs::create_directory(folder.Path() / "a-folder");
    const std::vector<fs::path> paths = {
        folder.Path() / "no-such-folder" / "run.png",
        folder.Path() / "plain-file" / "run.png",
        folder.Path() / "a-folder",
    };
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        const Outcome run = RunSim({"--ticks", "100", "--summary", "--plot", path.string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("veldrana-sim: cannot write the picture " + path.string()),
                  std::string::npos)
            << run.err;
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"a-folder", "plain-file"}));
    }
}

}  // namespace
