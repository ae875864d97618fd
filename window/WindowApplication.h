#pragma once

class QApplication;

// What the program sets up around its window, shared by the program and its window tests.

// Before the application object exists: the layout is in pixels and must not be rescaled
// for the screen's resolution; on X11, no shared-memory images.
void PrepareWindowEnvironment();

// After it exists: one widget style everywhere, and the Tahoma of Wine's font package,
// which sits in a folder fontconfig does not search (quietly nothing when it is absent).
void PrepareWindowApplication(QApplication& application);
