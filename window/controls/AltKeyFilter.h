#pragma once

#include <QObject>

// Keeps Alt+character from typing into the widgets it watches. On the platform the window
// imitates, Alt with a letter or digit is a menu or access key and never types into an edit
// box; this window has neither, so the key does nothing at all. AltGr (reported as Ctrl+Alt
// where it is reported at all) still types the character it makes.
class AltKeyFilter : public QObject {
  public:
    explicit AltKeyFilter(QObject* parent = nullptr) : QObject(parent) {}
    // Filters `widget`'s key presses from now on.
    void Watch(QObject* widget) { widget->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
