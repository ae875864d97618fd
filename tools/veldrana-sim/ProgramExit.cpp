#include "ProgramExit.h"

#include <cstdio>

namespace veldrana_sim {

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "veldrana-sim: %s\n", message.c_str());
    return status;
}

void Note(const std::string& message) {
    std::fprintf(stderr, "veldrana-sim: note: %s\n", message.c_str());
}

int WriteStandardOutput(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return Fail(kOutputError, "cannot write to standard output");
    }
    return 0;
}

}  // namespace veldrana_sim
