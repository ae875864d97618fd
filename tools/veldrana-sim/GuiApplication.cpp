#include "GuiApplication.h"

#include <QBuffer>

#include "Drawing.h"

namespace veldrana_sim {

struct DrawingSession {
    std::unique_ptr<QGuiApplication> application;
};

bool PicturesAvailable() {
    return true;
}

void DrawingSessionEnd::operator()(DrawingSession* session) const {
    delete session;
}

DrawingHandle StartDrawing() {
    return DrawingHandle(new DrawingSession{StartGuiApplication()});
}

std::unique_ptr<QGuiApplication> StartGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return nullptr;
    }
    // The pictures need no display: whatever platform the environment names (one that cannot
    // start aborts the program), they are drawn off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error is for the program's own messages; Qt's notes about the environment
    // (XDG_RUNTIME_DIR unset, fonts) say nothing about the picture.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // QGuiApplication keeps references to its argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "veldrana-sim";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

std::string DrawPng(const std::function<QImage()>& render) {
    const std::unique_ptr<QGuiApplication> application = StartGuiApplication();
    const QImage image = render();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return {};
    }
    return png.toStdString();
}

}  // namespace veldrana_sim
