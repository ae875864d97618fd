// GoogleTest entry for tests that need a QApplication. They run offscreen unless told
// otherwise, so they need no display.
#include <gtest/gtest.h>

#include "WindowApplication.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery only lists names: no application, so no platform to load.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const OffscreenApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
