#include "WindowPlacement.h"

#include <algorithm>

namespace {

// Where a window `whole` long starts in an area from `start`, `length` long: centred, or at the
// area's start when it is longer than the area.
int CentredStart(int start, int length, int whole) {
    return start + std::max(0, length - whole) / 2;
}

}  // namespace

ScreenPoint CentredClientPosition(const ScreenArea& available, int clientWidth, int clientHeight,
                                  const FrameMargins& frame) {
    const int wholeWidth = frame.Left + clientWidth + frame.Right;
    const int wholeHeight = frame.Top + clientHeight + frame.Bottom;
    return {CentredStart(available.Left, available.Width, wholeWidth) + frame.Left,
            CentredStart(available.Top, available.Height, wholeHeight) + frame.Top};
}
