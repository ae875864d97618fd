#pragma once

#include <string>

// The title a program shows on its message boxes when it sets none of its own: the name of
// its program file without the folder ("/" or "\") and without everything from the first
// "." on, with every character after the first in lower case. UTF-8; letters outside ASCII
// and Latin-1 keep their case.
std::string DefaultApplicationTitle(const std::string& programFilePath);
