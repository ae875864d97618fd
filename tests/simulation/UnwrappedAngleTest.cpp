#include <gtest/gtest.h>

#include <vector>

#include "UnwrappedAngle.h"

namespace {

// Angles as the model leaves them tick after tick: a bound that is passed is replaced by the
// other one, so a counter-clockwise step from 359.95 lands on 0 and a clockwise step from 0
// lands on 360. Any change of less than half a turn is travel, not a wrap.
TEST(UnwrappedAngle, FollowsTheWrapsOfTheBoundsInEitherSense) {
    struct Row {
        const char* name;
        double start;
        std::vector<double> angles;
        std::vector<double> unwrapped;  // after each angle, to the last bits of the sums
    };
    const std::vector<Row> rows = {
        {"forward past 360", 359.9, {359.95, 0, 0.05}, {359.95, 360, 360.05}},
        {"backward below 0", 0.05, {0, 360, 359.95}, {0, 0, -0.05}},
        // Long stretches of travel shortened to steps of a third of a turn.
        {"two turns forward",
         359.95,
         {0, 120, 240, 359.95, 0, 0.05},
         {360, 480, 600, 719.95, 720, 720.05}},
        {"two turns backward",
         0.05,
         {0, 360, 240, 120, 0, 360, 359.95},
         {0, 0, -120, -240, -360, -360, -360.05}},
        // Reversed on the bound it has just wrapped onto: back where it was, nothing gained.
        {"reversed after a forward wrap", 359.95, {0, 360, 359.95}, {360, 360, 359.95}},
        {"reversed after a backward wrap", 0.05, {0, 360, 0, 0.05}, {0, 0, 0, 0.05}},
        // 360 is not wrapped; stepping past it lands on 0, the same place.
        {"resting on exactly 360", 359.95, {360, 360, 0, 0.05}, {360, 360, 360, 360.05}},
        {"resting on exactly 0", 0.05, {0, 0, 360, 359.95}, {0, 0, 0, -0.05}},
        {"starting on 360", 360, {0, 0.05}, {360, 360.05}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.angles.size(), row.unwrapped.size());
        UnwrappedAngle angle(row.start);
        EXPECT_EQ(angle.Value(), row.start);
        for (std::size_t i = 0; i < row.angles.size(); ++i) {
            const double value = angle.Follow(row.angles[i]);
            EXPECT_NEAR(value, row.unwrapped[i], 1e-9) << "after angle " << i;
            EXPECT_EQ(angle.Value(), value);
        }
    }
}

}  // namespace
