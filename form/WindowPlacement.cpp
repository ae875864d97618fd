#include "WindowPlacement.h"

namespace {

// Half of `n`, rounded down also when it is negative.
int HalfDown(int n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

}  // namespace

ScreenPoint CentredClientPosition(const ScreenArea& available, int clientWidth, int clientHeight,
                                  const FrameMargins& frame) {
    const int wholeWidth = frame.Left + clientWidth + frame.Right;
    const int wholeHeight = frame.Top + clientHeight + frame.Bottom;
    return {available.Left + HalfDown(available.Width - wholeWidth) + frame.Left,
            available.Top + HalfDown(available.Height - wholeHeight) + frame.Top};
}
