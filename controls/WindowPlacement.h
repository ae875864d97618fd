#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's client area goes so that the whole window, frame included, is centred in
// `available` (the screen less its panels). `frame` is what the window manager adds around
// the client area; without a window manager it is empty.
QPoint CentredClientPosition(const QRect& available, const QSize& client, const QMargins& frame);
