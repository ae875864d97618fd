#pragma once

#include <QString>

// The title a program shows on its message boxes when it sets none of its own: the name of
// its program file without the folder and without everything from the first "." on, with
// every character after the first in lower case.
QString DefaultApplicationTitle(const QString& programFilePath);
