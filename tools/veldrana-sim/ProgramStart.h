#pragma once

#include <string>
#include <vector>

// What differs between the systems where veldrana-sim starts and ends.
namespace veldrana_sim {

// The arguments after the program's name, as UTF-8. Windows keeps the command line as UTF-16;
// `argv` there holds it in the ANSI code page, where a file name may lose its characters.
// Under node they are the bytes the user gave, not node's decoding of them.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Started from Explorer, the program has a console of its own, which closes with it: then it
// waits for a key, so that its text can be read. Nothing elsewhere.
void HoldOwnConsole();

}  // namespace veldrana_sim
