#include "ProgramExit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace veldrana_sim {

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "veldrana-sim: %s\n", message.c_str());
    return status;
}

void Note(const std::string& message) {
    std::fprintf(stderr, "veldrana-sim: note: %s\n", message.c_str());
}

int WriteStandardOutput(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return StandardOutputFailed(OutputErrno());
    }
    return 0;
}

int OutputErrno() {
#ifdef _WIN32
    const unsigned long system = _doserrno;
    if (errno == EINVAL && (system == ERROR_BROKEN_PIPE || system == ERROR_NO_DATA ||
                            system == ERROR_PIPE_NOT_CONNECTED)) {
        return EPIPE;
    }
#endif
    return errno;
}

int StandardOutputFailed(int error) {
    return error == EPIPE ? kReaderGone : Fail(kOutputError, "cannot write to standard output");
}

}  // namespace veldrana_sim
