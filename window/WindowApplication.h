#pragma once

#include <memory>

class QApplication;

// What the program sets up around its window, shared by the program and its window tests.

// Before the application object exists: the layout is in pixels and must not be rescaled
// for the screen's resolution; on X11, no shared-memory images.
void PrepareWindowEnvironment();

// After it exists: one widget style everywhere, and the Tahoma of Wine's font package,
// which sits in a folder fontconfig does not search (quietly nothing when it is absent).
void PrepareWindowApplication(QApplication& application);

// The application object of a test, benchmark or tool: prepared as the program prepares its
// own, but drawn on the offscreen platform unless QT_QPA_PLATFORM names another, so that it
// needs no display.
class OffscreenApplication {
  public:
    OffscreenApplication(int& argc, char** argv);
    ~OffscreenApplication();

  private:
    std::unique_ptr<QApplication> application_;
};
