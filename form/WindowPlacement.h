#pragma once

// Where a window goes when it is first shown: centred, frame and all, in the work area of its
// screen (the screen less its panels and task bar). Every front-end asks this one rule.

struct ScreenArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// What the window system adds around the client area (caption, borders); all zero where
// nothing frames the window.
struct FrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct ScreenPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The top-left corner of the client area. An odd pixel left over goes to the right and the
// bottom. A window wider or taller than the area starts at the area's left or top edge and
// overhangs it on the right or at the bottom only: its caption and its first controls stay
// on the screen, where a person can reach them.
ScreenPoint CentredClientPosition(const ScreenArea& available, int clientWidth, int clientHeight,
                                  const FrameMargins& frame);
