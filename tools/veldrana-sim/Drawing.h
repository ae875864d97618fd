#pragma once

#include <memory>

// What drawing the pictures needs, for the commands, which know no Qt.
namespace veldrana_sim {

// Whether this build draws pictures: they are drawn with Qt, which the Windows build lacks.
bool PicturesAvailable();

struct DrawingSession;
struct DrawingSessionEnd {
    void operator()(DrawingSession* session) const;
};
using DrawingHandle = std::unique_ptr<DrawingSession, DrawingSessionEnd>;

// Starts the GUI application that drawing text needs (see GuiApplication.h), ahead of a run
// that ends in a picture: a platform Qt cannot start stops the program before the run, not
// after it. The pictures drawn while it is held use it.
DrawingHandle StartDrawing();

}  // namespace veldrana_sim
