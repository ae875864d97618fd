#include "Progress.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace veldrana_sim {

namespace {

bool StandardErrorIsATerminal() {
#ifdef _WIN32
    return _isatty(2) != 0;
#else
    return isatty(2) != 0;
#endif
}

constexpr auto kQuietFor = std::chrono::seconds(1);

}  // namespace

Progress::Progress()
    : terminal_(StandardErrorIsATerminal()), start_(std::chrono::steady_clock::now()) {}

Progress::~Progress() {
    if (shown_ >= 0) {
        std::fputs("\r                       \r", stderr);
        std::fflush(stderr);
    }
}

void Progress::Show(double done) {
    if (!terminal_ || std::chrono::steady_clock::now() - start_ < kQuietFor) {
        return;
    }
    const int percent = static_cast<int>(done * 100);
    if (percent != shown_) {
        shown_ = percent;
        std::fprintf(stderr, "\rveldrana-sim: %3d %%", percent);
        std::fflush(stderr);
    }
}

}  // namespace veldrana_sim
