#pragma once

#include <QString>

class QWidget;

// The platform's message box as the window imitates it: modal over `owner`, the text, one
// plain "OK" button (no style icon on it) and `owner`'s font throughout. Returns once the
// operator has closed it.
void ShowPlainMessage(QWidget* owner, const QString& title, const QString& text);
