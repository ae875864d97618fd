#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "WindowPlacement.h"

namespace {

// Along one axis: a window that fits is centred in the area to the pixel; one longer than the
// area starts at the area's edge, so that its caption and first controls stay on the screen.
void ExpectPlacedAlong(int areaStart, int areaLength, int wholeStart, int wholeLength) {
    if (wholeLength <= areaLength) {
        EXPECT_GE(wholeStart, areaStart);
        EXPECT_LE(wholeStart + wholeLength, areaStart + areaLength);
        EXPECT_LE(std::abs(2 * wholeStart + wholeLength - (2 * areaStart + areaLength)), 1);
    } else {
        EXPECT_EQ(wholeStart, areaStart);
    }
}

TEST(CentredClientPosition, CentresTheWholeFrameWithinTheWorkArea) {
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
        // Larger than the screen both ways: the frame starts at its top-left corner.
        {{0, 0, 1024, 700}, 1234, 749, {0, 20, 0, 0}, {0, 20}},
        // Too wide only, and too tall only (a panel above): each axis on its own.
        {{0, 0, 1024, 900}, 1234, 749, {4, 24, 4, 4}, {4, 85}},
        {{100, 30, 1920, 700}, 1234, 749, {1, 20, 1, 1}, {443, 50}},
        // Exactly as large as the area: no overhang either way.
        {{0, 0, 1236, 770}, 1234, 749, {1, 20, 1, 1}, {1, 20}},
        // A second monitor left of the first, its task bar on the left.
        {{-1280, 0, 1280, 1024}, 800, 600, {8, 31, 8, 8}, {-1280 + 232 + 8, 192 + 31}},
        // A small one there: the window starts at its edge, not on the other monitor.
        {{-1280, 0, 1024, 600}, 1234, 749, {8, 31, 8, 8}, {-1272, 31}},
    };
    for (const Row& row : rows) {
        const ScreenPoint at =
            CentredClientPosition(row.available, row.clientWidth, row.clientHeight, row.frame);
        EXPECT_EQ(at, row.clientAt) << at.X << "," << at.Y;
        ExpectPlacedAlong(row.available.Left, row.available.Width, at.X - row.frame.Left,
                          row.frame.Left + row.clientWidth + row.frame.Right);
        ExpectPlacedAlong(row.available.Top, row.available.Height, at.Y - row.frame.Top,
                          row.frame.Top + row.clientHeight + row.frame.Bottom);
    }
}

}  // namespace
