#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "WindowPlacement.h"

namespace {

TEST(CentredClientPosition, CentresTheWholeFrameNotTheClientArea) {
    struct Row {
        ScreenArea available;
        int clientWidth, clientHeight;
        FrameMargins frame;
        ScreenPoint clientAt;
    };
    const std::vector<Row> rows = {
        // Without a window manager the frame is empty: the client area itself is centred.
        {{0, 0, 1600, 1000}, 1234, 749, {}, {183, 125}},
        // A title bar of 24 and borders of 4: the client area lies half the difference lower.
        {{0, 0, 1600, 1000}, 1234, 749, {4, 24, 4, 4}, {183, 135}},
        // A panel at the top of the screen.
        {{0, 30, 1920, 1050}, 1234, 749, {1, 20, 1, 1}, {343, 190}},
        // Larger than the screen: the frame overhangs evenly.
        {{0, 0, 1024, 700}, 1234, 749, {0, 20, 0, 0}, {-105, -15}},
        // A second monitor left of the first, its task bar on the left.
        {{-1280, 0, 1280, 1024}, 800, 600, {8, 31, 8, 8}, {-1280 + 232 + 8, 192 + 31}},
    };
    for (const Row& row : rows) {
        const ScreenPoint at =
            CentredClientPosition(row.available, row.clientWidth, row.clientHeight, row.frame);
        EXPECT_EQ(at, row.clientAt) << at.X << "," << at.Y;
        // The frame's centre is the available area's centre, to the pixel.
        const int wholeLeft = at.X - row.frame.Left;
        const int wholeTop = at.Y - row.frame.Top;
        const int wholeWidth = row.frame.Left + row.clientWidth + row.frame.Right;
        const int wholeHeight = row.frame.Top + row.clientHeight + row.frame.Bottom;
        EXPECT_LE(
            std::abs(2 * wholeLeft + wholeWidth - (2 * row.available.Left + row.available.Width)),
            1);
        EXPECT_LE(
            std::abs(2 * wholeTop + wholeHeight - (2 * row.available.Top + row.available.Height)),
            1);
    }
}

}  // namespace
