#include <gtest/gtest.h>

#include <QApplication>

#include "WindowApplication.h"

int main(int argc, char* argv[]) {
    // Widget tests draw offscreen unless told otherwise, also when CTest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PrepareWindowEnvironment();
    QApplication application(argc, argv);
    PrepareWindowApplication(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
