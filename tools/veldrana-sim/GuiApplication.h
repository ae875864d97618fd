#pragma once

#include <QGuiApplication>
#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace veldrana_sim {

// Drawing text needs a GUI application, not a display: starts one on the offscreen platform,
// unless the user asked for another in QT_QPA_PLATFORM. Returns null when one is running.
std::unique_ptr<QGuiApplication> StartGuiApplication();

// The picture `render` draws, encoded as PNG; drawn while a GUI application runs, started
// for it when there is none. Empty when it cannot be encoded.
std::string DrawPng(const std::function<QImage()>& render);

}  // namespace veldrana_sim
