#include "ProgramStart.h"

namespace veldrana_sim {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void HoldOwnConsole() {}

}  // namespace veldrana_sim
