// The line a canvas fills span by span against the line the desktop's aliased painter strokes:
// the same pixels, for the widths and slopes the chart draws and the awkward ones around them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <string>
#include <vector>

#include "LineSpans.h"

namespace {

constexpr int kSize = 64;

// The rows of pixels Qt paints for the line, as the chart's widget strokes it.
std::vector<LineSpan> QtSpans(ChartPoint from, ChartPoint to, int width) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPoint(from.X, from.Y), QPoint(to.X, to.Y));
    }
    std::vector<LineSpan> spans;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (image.pixel(x, y) == QColor(Qt::black).rgb()) {
                if (!spans.empty() && spans.back().Y == y &&
                    spans.back().Left + spans.back().Width == x) {
                    ++spans.back().Width;
                } else {
                    spans.push_back({y, x, 1});
                }
            }
        }
    }
    return spans;
}

std::string Describe(const std::vector<LineSpan>& spans) {
    std::string text;
    for (const LineSpan& s : spans) {
        text += std::to_string(s.Y) + ":" + std::to_string(s.Left) + "+" + std::to_string(s.Width) +
                " ";
    }
    return text;
}

TEST(LineSpans, CoverThePixelsTheDesktopPainterStrokes) {
    struct Row {
        ChartPoint from, to;
        int width;
    };
    const std::vector<Row> rows = {
        // The pivot's spans: two and three pixels wide, at every slope of a turn.
        {{10, 30}, {50, 30}, 2},
        {{30, 10}, {30, 50}, 2},
        {{10, 10}, {50, 50}, 2},
        {{10, 50}, {50, 12}, 2},
        {{12, 20}, {50, 27}, 3},
        {{40, 8}, {33, 52}, 3},
        {{50, 40}, {14, 31}, 3},
        {{20, 20}, {21, 45}, 2},
        // Wider lines, odd and even, and the shortest ones.
        {{8, 40}, {55, 20}, 4},
        {{20, 20}, {40, 41}, 5},
        {{30, 30}, {32, 31}, 3},
        {{30, 30}, {31, 30}, 2},
        {{30, 30}, {30, 31}, 3}};
    for (const Row& row : rows) {
        std::vector<LineSpan> spans;
        AppendLineSpans(row.from, row.to, row.width, spans);
        EXPECT_EQ(Describe(spans), Describe(QtSpans(row.from, row.to, row.width)))
            << "(" << row.from.X << "," << row.from.Y << ") to (" << row.to.X << "," << row.to.Y
            << ") width " << row.width;
    }
}

}  // namespace
