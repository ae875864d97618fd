#pragma once

#include <string>
#include <vector>

// The program's command line without the options Qt takes for itself (-platform NAME,
// -style=NAME, -reverse, ...), as Qt 6's application objects take them: a single-dash option
// may also be written with two dashes, an option that takes a value takes the next argument
// (or, for some, "=VALUE" joined), and one whose value is missing (the last argument) is left
// as it is, as Qt leaves it. Read before the application object exists, so that whatever is
// left, the program's own arguments, can be checked without a display and before Qt says
// anything.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments);
