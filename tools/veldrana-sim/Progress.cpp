#include "Progress.h"

#include <utility>

#ifdef _WIN32
#include <io.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <unistd.h>
#endif

namespace veldrana_sim {

#ifdef __EMSCRIPTEN__
// The WebAssembly C library calls node's standard streams terminals whatever they are; node
// itself knows.
// clang-format off
EM_JS(int, NodeIsATerminal, (int fd), {
    try {
        return require('tty').isatty(fd) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

bool IsATerminal(int fd) {
#ifdef _WIN32
    return _isatty(fd) != 0;
#elif defined(__EMSCRIPTEN__)
    return NodeIsATerminal(fd) != 0;
#else
    return isatty(fd) != 0;
#endif
}

Progress::Progress(bool wanted)
    : Progress(stderr, wanted && IsATerminal(2), [] { return std::chrono::steady_clock::now(); }) {}

Progress::Progress(std::FILE* out, bool terminal, Clock clock)
    : out_(out), terminal_(terminal), clock_(std::move(clock)) {
    if (terminal_) {
        next_ = clock_() + kQuietFor;
    }
}

Progress::~Progress() {
    if (shown_ >= 0) {
        std::fputs("\r                       \r", out_);
        std::fflush(out_);
    }
}

void Progress::Show(double done) {
    if (!terminal_) {
        return;
    }
    const auto now = clock_();
    if (now < next_) {
        return;
    }
    next_ = now + kBetweenUpdates;
    const int percent = static_cast<int>(done * 100);
    if (percent != shown_) {
        shown_ = percent;
        std::fprintf(out_, "\rveldrana-sim: %3d %%", percent);
        std::fflush(out_);
    }
}

}  // namespace veldrana_sim
