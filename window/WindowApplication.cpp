#include "WindowApplication.h"

#include <QApplication>
#include <QByteArray>
#include <QStyleFactory>

#include "FontFolder.h"

void PrepareWindowEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    // On X11 the window's pixels go to the server as plain image requests rather than
    // through shared memory: with shared memory, every paint over pixels the server may
    // still be reading (the running machine repaints the same small places every display
    // frame) first waits for a round trip to the server.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

void PrepareWindowApplication(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    RegisterFontFolder(QStringLiteral("/usr/share/wine/fonts"));
}

OffscreenApplication::OffscreenApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PrepareWindowEnvironment();
    application_ = std::make_unique<QApplication>(argc, argv);
    PrepareWindowApplication(*application_);
}

OffscreenApplication::~OffscreenApplication() = default;
