#include "WindowApplication.h"

#include <QApplication>
#include <QByteArray>
#include <QStyleFactory>

#include "FontFolder.h"

void PrepareWindowEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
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
