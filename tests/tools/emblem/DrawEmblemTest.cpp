// draw-emblem: the pictures' file formats, the icon container, and that the pictures committed
// under resources/ are the ones the program draws.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

// Both macros have to expand to quoted string literals, since QStringLiteral accepts nothing else.
const QString kDrawEmblem = QStringLiteral(DRAW_EMBLEM_PATH);
const QString kCommitted = QStringLiteral(COMMITTED_RESOURCES_DIR);

// ExitCode stays at -1 unless the program ran to a normal end, so a crash or timeout cannot pass
// for one of the expected codes 0, 1 or 2.
struct RunResult {
    int ExitCode = -1;
    QString Errors;
};

RunResult RunDrawEmblem(const QStringList& arguments) {
    QProcess process;
    process.start(kDrawEmblem, arguments);
    // waitForFinished returns false when the program cannot be started as well as after 120
    // seconds. The exitStatus check is needed too, because a crashed process has finished but has
    // no meaningful exit code.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, QStringLiteral("draw-emblem did not finish normally")};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// A file that cannot be opened reads as empty, just like an empty file, so callers check the size
// before they index into the result.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t BigEndian32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast matters where char is signed: a byte such as 0x89 would be sign-extended and
        // overwrite the higher bits. The bytes 00 00 00 0D give 13.
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    }
    return v;
}

// Walks from the last byte down so that the first byte ends up lowest: 20 00 read as two bytes
// gives 32. The result holds at most four bytes.
std::uint32_t LittleEndian(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    }
    return v;
}

int Byte(const QByteArray& b, int at) {
    return static_cast<unsigned char>(b[at]);
}

// Pixels as straight RGBA, whatever format the reader chose.
QImage Pixels(const QString& path) {
    // An unreadable file gives a null image, which stays null through the conversion; callers
    // notice it by isNull or by its 0x0 size.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

struct PngCase {
    const char* Name;
    std::uint32_t Width;
    std::uint32_t Height;
    int ColourType;  // 2 RGB, 6 RGBA
};

const PngCase kPngs[] = {
    {"emblem.png", 86, 112, 2},        {"veldrana.png", 32, 32, 6},
    {"veldrana-256.png", 256, 256, 6}, {"veldrana-192.png", 192, 192, 6},
    {"veldrana-512.png", 512, 512, 6},
};

// Runs the program once for the whole suite, and the tests then only read the folder it filled. A
// test that changed those files would affect the ones after it.
class DrawnPictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        // A folder that does not exist yet: the program creates it.
        fresh_ = folder_->filePath(QStringLiteral("new/pictures"));
        run_ = RunDrawEmblem({fresh_});
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // A fatal failure here skips the test body, so a failed run is reported with the program's own
    // error text instead of as missing pictures.
    void SetUp() override {
        ASSERT_TRUE(folder_->isValid());
        ASSERT_EQ(run_.ExitCode, 0) << run_.Errors.toStdString();
    }

    static QString Fresh(const QString& name) { return fresh_ + "/" + name; }
    static QString Committed(const QString& name) { return kCommitted + "/" + name; }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline QString fresh_;
    static inline RunResult run_;
};

TEST_F(DrawnPictures, PngHeadersGiveSizeDepthAndColourType) {
    for (const PngCase& c : kPngs) {
        for (const QString& path : {Fresh(c.Name), Committed(c.Name)}) {
            SCOPED_TRACE(path.toStdString());
            const QByteArray b = ReadFile(path);
            // 33 bytes are the 8-byte signature plus the whole IHDR chunk: length 4, type 4, data
            // 13, checksum 4. This keeps the fixed offsets below, up to 28, inside the array.
            ASSERT_GE(b.size(), 33);
            EXPECT_EQ(b.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
            // The chunk length counts the data alone, without type or checksum, so the fields
            // start at byte 16.
            EXPECT_EQ(BigEndian32(b, 8), 13u);
            EXPECT_EQ(b.mid(12, 4), QByteArray("IHDR"));
            EXPECT_EQ(BigEndian32(b, 16), c.Width);
            EXPECT_EQ(BigEndian32(b, 20), c.Height);
            EXPECT_EQ(Byte(b, 24), 8) << "bit depth";
            EXPECT_EQ(Byte(b, 25), c.ColourType) << "colour type";
            EXPECT_EQ(Byte(b, 26), 0) << "compression";
            EXPECT_EQ(Byte(b, 27), 0) << "filter";
            EXPECT_EQ(Byte(b, 28), 0) << "interlace";
        }
    }
}

// Compared by pixels, so that another zlib's choice of compression cannot fail the test; the
// icon file is our own bytes and compared as such.
TEST_F(DrawnPictures, CommittedPicturesAreTheDrawnOnes) {
    const char* hint = "redraw them with tools/emblem/regenerate.sh";
    for (const PngCase& c : kPngs) {
        SCOPED_TRACE(c.Name);
        const QImage fresh = Pixels(Fresh(c.Name));
        const QImage committed = Pixels(Committed(c.Name));
        ASSERT_FALSE(fresh.isNull());
        // Must stop the test on a mismatch, because the loops below use the fresh picture's bounds
        // for both images. A missing committed picture also fails here, with size 0x0.
        ASSERT_EQ(committed.size(), fresh.size()) << hint;
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                // Each comparison adds 0 or 1, so a changed picture gives one failure with a
                // count, not one per pixel.
                differing += fresh.pixel(x, y) != committed.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << hint;
    }
    const QByteArray ico = ReadFile(Fresh("veldrana.ico"));
    // Without this, two unreadable icon files would both read as empty and compare equal.
    ASSERT_FALSE(ico.isEmpty());
    EXPECT_EQ(ReadFile(Committed("veldrana.ico")), ico) << hint;
}

TEST_F(DrawnPictures, IcoHoldsTheIconAsOne32BitBitmap) {
    const QByteArray b = ReadFile(Fresh("veldrana.ico"));
    ASSERT_GE(b.size(), 6 + 16 + 40);
    // ICONDIR: reserved, type 1 (icon), count.
    EXPECT_EQ(LittleEndian(b, 0, 2), 0u);
    EXPECT_EQ(LittleEndian(b, 2, 2), 1u);
    EXPECT_EQ(LittleEndian(b, 4, 2), 1u);
    // ICONDIRENTRY.
    EXPECT_EQ(Byte(b, 6), 32);
    EXPECT_EQ(Byte(b, 7), 32);
    EXPECT_EQ(Byte(b, 8), 0) << "palette";
    EXPECT_EQ(Byte(b, 9), 0) << "reserved";
    EXPECT_EQ(LittleEndian(b, 10, 2), 1u) << "planes";
    EXPECT_EQ(LittleEndian(b, 12, 2), 32u) << "bits per pixel";
    const std::uint32_t size = LittleEndian(b, 14, 4);
    const std::uint32_t offset = LittleEndian(b, 18, 4);
    EXPECT_EQ(offset, 22u);
    // The bitmap must run exactly to the end of the file: 22 + 4264 = 4286 bytes.
    EXPECT_EQ(offset + size, static_cast<std::uint32_t>(b.size()));
    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
    const int h = static_cast<int>(offset);
    EXPECT_EQ(LittleEndian(b, h, 4), 40u);
    EXPECT_EQ(LittleEndian(b, h + 4, 4), 32u);
    EXPECT_EQ(LittleEndian(b, h + 8, 4), 64u);
    EXPECT_EQ(LittleEndian(b, h + 12, 2), 1u);
    EXPECT_EQ(LittleEndian(b, h + 14, 2), 32u);
    EXPECT_EQ(LittleEndian(b, h + 16, 4), 0u) << "uncompressed";
    const int colours = h + 40;
    const int mask = colours + 32 * 32 * 4;
    // The mask has one bit per pixel, so a row of 32 takes 4 bytes and needs no padding to reach a
    // four-byte boundary. The total is 40 + 4096 + 128 = 4264.
    ASSERT_EQ(size, 40u + 32 * 32 * 4 + 32 * 4);

    // Rows bottom-up in BGRA; the mask bit set exactly where the icon is transparent.
    const QImage icon = Pixels(Fresh("veldrana.png"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    int wrongColour = 0;
    int wrongMask = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Picture row 0 is stored last: for y = 0 and x = 0 the pixel lies 31 * 32 * 4 = 3968
            // bytes into the colours, while y = 31 starts at 0.
            const int at = colours + ((31 - y) * 32 + x) * 4;
            const QRgb stored =
                qRgba(Byte(b, at + 2), Byte(b, at + 1), Byte(b, at), Byte(b, at + 3));
            wrongColour += stored != icon.pixel(x, y);
            // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1 of the row,
            // shifted right by 5.
            const bool maskBit = (Byte(b, mask + (31 - y) * 4 + x / 8) >> (7 - x % 8)) & 1;
            // Only alpha 0 counts as transparent; a pixel with alpha 1 must have its mask bit
            // clear.
            wrongMask += maskBit != (qAlpha(icon.pixel(x, y)) == 0);
        }
    }
    EXPECT_EQ(wrongColour, 0);
    EXPECT_EQ(wrongMask, 0);

    // And a reader of its own, Qt's icon plugin, sees the same picture. It hands it over
    // premultiplied, which loses precision at low alpha, so compare in that form.
    QImageReader reader(Fresh("veldrana.ico"), "ico");
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              icon.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The emblem is opaque and sits on the window's face colour; the icons sit on anything.
TEST_F(DrawnPictures, CornersMeltIntoTheirBackground) {
    // Expected is compared with its alpha: qRgb sets it to 255, so the emblem's corners must be
    // opaque, and the icons' corners must have zero colour as well as zero alpha.
    struct Corners {
        const char* Name;
        QRgb Expected;
    };
    const Corners cases[] = {
        {"emblem.png", qRgb(0xEF, 0xEF, 0xEF)},  {"veldrana.png", qRgba(0, 0, 0, 0)},
        {"veldrana-256.png", qRgba(0, 0, 0, 0)}, {"veldrana-192.png", qRgba(0, 0, 0, 0)},
        {"veldrana-512.png", qRgba(0, 0, 0, 0)},
    };
    for (const Corners& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Pixels(Fresh(c.Name));
        ASSERT_FALSE(image.isNull());
        const int r = image.width() - 1;
        const int b = image.height() - 1;
        for (const QPoint at : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) {
            EXPECT_EQ(image.pixel(at), c.Expected) << at.x() << "," << at.y();
        }
    }
}

// Reads the pictures built into this test binary, without running the program. The images are not
// passed through Pixels, because its conversion to ARGB32 would give even the emblem an alpha
// channel.
TEST(WindowResources, ServeTheEmblemAndTheIcon) {
    const QImage emblem(QStringLiteral(":/emblem.png"));
    EXPECT_EQ(emblem.size(), QSize(86, 112));
    EXPECT_FALSE(emblem.hasAlphaChannel());
    const QImage icon(QStringLiteral(":/veldrana.png"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_TRUE(icon.hasAlphaChannel());
}

// A wrong number of arguments must exit with 2, and a single folder that cannot be used with 1;
// both must also print something to standard error.
TEST(DrawEmblemCommandLine, RefusesWithoutOneUsableFolder) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A plain file takes this name, so neither the path itself nor anything below it can serve as
    // a folder.
    const QString occupied = temp.filePath(QStringLiteral("occupied"));
    QFile file(occupied);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QStringList Arguments;
        int ExitCode;
    };
    const Case cases[] = {
        {{}, 2},
        {{temp.path(), temp.path()}, 2},
        {{occupied}, 1},
        {{occupied + "/below"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const RunResult run = RunDrawEmblem(c.Arguments);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_FALSE(run.Errors.isEmpty());
    }
    // The two-argument case names an existing folder, so this shows that the refusal came without
    // drawing emblem.png into it.
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("emblem.png"))));
}

}  // namespace

// The application object is built before the tests run and lives until they have all finished.
int main(int argc, char** argv) {
    // For QProcess and the image plugins.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
