#pragma once

#include <chrono>

namespace veldrana_sim {

// "veldrana-sim: 42 %" on standard error while a long run goes on, so that a user at a terminal
// sees it is working. Only on a terminal, and only once the run has taken more than a second:
// a short run and a redirected standard error stay as they were.
class Progress {
  public:
    Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();  // clears the line it wrote

    // `done`: the share of the run done, from 0 to 1.
    void Show(double done);

  private:
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    int shown_ = -1;  // the percent on the line, -1 before the first
};

}  // namespace veldrana_sim
