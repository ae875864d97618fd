#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

namespace veldrana_sim {

// "veldrana-sim: 42 %" on standard error while a long run goes on, so that a user at a terminal
// sees it is working. Only on a terminal, and only once the run has taken more than a second:
// a short run and a redirected standard error stay as they were. The line changes by time, a
// few times a second, however long a step of the run takes.
class Progress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // On standard error if it is a terminal and `wanted`.
    explicit Progress(bool wanted = true);
    // On `out` if `terminal`, the time read from `clock`.
    Progress(std::FILE* out, bool terminal, Clock clock);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();  // clears the line it wrote

    // `done`: the share of the run done, from 0 to 1. Cheap enough to call on every step.
    void Show(double done);

    static constexpr auto kQuietFor = std::chrono::seconds(1);
    static constexpr auto kBetweenUpdates = std::chrono::milliseconds(250);

  private:
    std::FILE* out_;
    bool terminal_;
    Clock clock_;
    std::chrono::steady_clock::time_point next_;  // no line before this
    int shown_ = -1;                              // the percent on the line, -1 before the first
};

// Whether standard output or standard error (1 or 2) is a terminal, as its user sees it.
bool IsATerminal(int fd);

}  // namespace veldrana_sim
