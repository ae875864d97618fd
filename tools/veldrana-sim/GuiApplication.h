#pragma once

#include <QGuiApplication>

#include <memory>

namespace veldrana_sim {

// Drawing text needs a GUI application, not a display: starts one on the offscreen platform,
// unless the user asked for another in QT_QPA_PLATFORM. Returns null when one is running.
std::unique_ptr<QGuiApplication> StartGuiApplication();

}  // namespace veldrana_sim
