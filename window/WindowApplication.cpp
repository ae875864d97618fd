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
