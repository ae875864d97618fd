#!/usr/bin/env python3
"""Reads screenshots of the Windows program's client area (any format
ImageMagick's convert reads) and checks what they show.

  window_pixels.py layout SHOT        the controls at their rectangles and the start picture
  window_pixels.py face SHOT          prints the window's face colour, as R,G,B
  window_pixels.py changed A B        names the controls whose pixels differ between two shots
  window_pixels.py picture-ok SHOT    the chart shows only the chart's own colours
  window_pixels.py same-corner A B    the top-left corner both shots show is the same
  window_pixels.py same-as-linux SHOT CHART_PNG MASK
                                      Chart1 is the Linux program's picture of the same
                                      frame (a 650 x 650 chart), pixel for pixel outside the
                                      rectangles in MASK (one "left top width height" a line,
                                      chart pixels): where each system's fonts and wide-line
                                      ends are its own
"""
import os
import re
import subprocess
import sys

FACE_CANDIDATES = None  # the face colour is read from the shot: the window's top-left pixel

# The layout as designed, from the one fixture the C++ tests compare both front-ends with.
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "form",
                       "Form1LayoutFixture.h")
KINDS = {
    "Panel1": "framed", "Button1": "framed", "Button2": "framed",
    "RadioButton1": "radio", "RadioButton2": "radio",
    "Label7": "label", "Edit4": "framed", "Label3": "label", "Edit5": "framed",
    "Label1": "label", "Label6": "label", "Label2": "label", "Label8": "label",
    "Image1": "image", "Chart1": "chart",
}


def read_fixture():
    with open(FIXTURE, encoding="utf-8") as f:
        text = f.read()
    rows = {m.group(1): tuple(int(g) for g in m.groups()[1:])
            for m in re.finditer(r'^\s*\{"(\w+)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),', text, re.M)}
    numbers = {m.group(1): int(m.group(2))
               for m in re.finditer(r"^inline constexpr int (\w+) = (\d+);", text, re.M)}
    return rows, (numbers["kClientWidth"], numbers["kClientHeight"])


_rows, CLIENT = read_fixture()
# name: (left, top, width, height, kind)
CONTROLS = {name: (*rect, KINDS[name]) for name, rect in _rows.items()}
# Compared by "changed": the controls that can show focus, selection or a new text.
WATCHED = ["Button1", "Button2", "RadioButton1", "RadioButton2", "Edit4", "Edit5", "Chart1"]

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
SERIES = [(0x44, 0x66, 0xA3), (0xF3, 0x9C, 0x35), (0xF1, 0x4C, 0x14), (0x4E, 0x97, 0xA8)]
RING = (0x2B, 0x40, 0x6B)
TITLE = (0, 0, 255)


class Shot:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        fields = []
        at = 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def rows(self, left, top, width, height):
        """The region's bytes, for comparing two shots."""
        return b"".join(self.pixels[3 * (y * self.width + left):3 * (y * self.width + left + width)]
                        for y in range(top, top + height))

    def region(self, left, top, width, height):
        return [self.at(x, y) for y in range(top, top + height) for x in range(left, left + width)]


def check_layout(shot):
    problems = []
    if (shot.width, shot.height) != CLIENT:
        return [f"client area {shot.width}x{shot.height}, not {CLIENT[0]}x{CLIENT[1]}"]
    face = shot.at(0, 0)

    def expect(cond, text):
        if not cond:
            problems.append(text)

    for name, (left, top, width, height, kind) in CONTROLS.items():
        right, bottom = left + width, top + height
        mid_x, mid_y = left + width // 2, top + height // 2
        if kind in ("framed", "chart"):
            # The frame lies on the rectangle's edge, the window's face just outside it.
            for x, y, side in ((left, mid_y, "left"), (right - 1, mid_y, "right"),
                               (mid_x, top, "top"), (mid_x, bottom - 1, "bottom")):
                expect(shot.at(x, y) != face, f"{name}: no frame on its {side} edge")
            for x, y, side in ((left - 1, mid_y, "left"), (right, mid_y, "right"),
                               (mid_x, top - 1, "top"), (mid_x, bottom, "bottom")):
                expect(shot.at(x, y) == face, f"{name}: something drawn beyond its {side} edge")
        elif kind == "radio":
            circle = shot.region(left, mid_y - 6, 15, 13)
            expect(any(p != face for p in circle), f"{name}: no circle at its left end")
            expect(all(shot.at(left - 1, y) == face for y in range(top, bottom)),
                   f"{name}: something drawn left of it")
        elif kind == "label":
            ink = [x for y in range(top, bottom) for x in range(left, right)
                   if shot.at(x, y) != face]
            expect(ink and min(ink) - left <= 3, f"{name}: its text does not start at x {left}")
            expect(all(shot.at(x, top - 1) == face for x in range(left, right)),
                   f"{name}: something drawn above it")
        elif kind == "image":
            # An 86 x 112 emblem at the top-left: the face in a 3-pixel strip at the right and
            # a 1-pixel strip at the bottom, and around the drop in its corners, whatever the
            # face's colour: no square of the picture's own background.
            expect(any(p != face for p in shot.region(left, top, 86, 112)),
                   f"{name}: no emblem")
            for x, y in ((0, 0), (85, 0), (0, 111), (85, 111)):
                expect(shot.at(left + x, top + y) == face,
                       f"{name}: the emblem's corner ({x},{y}) is {shot.at(left + x, top + y)}, "
                       f"not the window's face {face}")
            expect(all(p == face for p in shot.region(left + 86, top, 3, 113)),
                   f"{name}: the strip at its right is not the window's face")
            expect(all(p == face for p in shot.region(left, top + 112, 89, 1)),
                   f"{name}: the strip at its bottom is not the window's face")
    return problems


def chart_colors(shot):
    left, top, width, height, _ = CONTROLS["Chart1"]
    return left, top, width, height


def check_start_picture(shot):
    """The machine straight along the x axis, four markers, the dotted ring, the title."""
    problems = []
    left, top, width, height = chart_colors(shot)
    # The black line along the chart's edge, white inside.
    if not all(shot.at(x, top) == BLACK for x in range(left, left + width)):
        problems.append("Chart1: no black line along its top edge")
    # The row of the machine: where the centre marker's colour is widest.
    rows = {}
    for y in range(top, top + height):
        rows[y] = sum(1 for x in range(left, left + width) if shot.at(x, y) == SERIES[0])
    row = max(rows, key=rows.get)
    firsts = []
    for color in SERIES:
        xs = [x for x in range(left, left + width) if shot.at(x, row) == color]
        firsts.append(min(xs) if xs else None)
    if None in firsts or firsts != sorted(firsts):
        problems.append(f"Chart1: the four spans are not in order along one row ({firsts})")
    dots = sum(1 for p in shot.region(left, top, width, height) if p == RING)
    if not 300 <= dots <= 360:
        problems.append(f"Chart1: {dots} dots of the ring, expected up to 360")
    title = sum(1 for p in shot.region(left, top, width, 80) if p == TITLE)
    if title < 20:
        problems.append("Chart1: no blue title at its top")
    return problems


def check_picture(shot):
    """Below the title band, only the chart's own colours: no axis, grid, label or legend."""
    left, top, width, height = chart_colors(shot)
    allowed = {WHITE, BLACK, RING, *SERIES}
    # The frame's raised edge: two greys inside the black line.
    allowed.add(shot.at(left + 1, top + 100))
    allowed.add(shot.at(left + width - 2, top + 100))
    odd = {p for p in shot.region(left + 2, top + 80, width - 4, height - 82) if p not in allowed}
    return [f"Chart1: colours not of the chart: {sorted(odd)[:5]}"] if odd else []


def read_mask(path):
    with open(path, encoding="ascii") as f:
        return [tuple(int(v) for v in line.split()) for line in f if line.strip()]


def compare_with_linux(shot, linux, mask):
    left, top, width, height = chart_colors(shot)
    if (linux.width, linux.height) != (width, height):
        return [f"the Linux chart is {linux.width}x{linux.height}, not {width}x{height}"]

    def masked(x, y):
        return any(ml <= x < ml + mw and mt <= y < mt + mh for ml, mt, mw, mh in mask)

    differ = [(x, y) for y in range(height) for x in range(width)
              if shot.at(left + x, top + y) != linux.at(x, y) and not masked(x, y)]
    if not differ:
        return []
    x, y = differ[0]
    return [f"Chart1: {len(differ)} pixels differ from the Linux chart, the first at ({x},{y}): "
            f"{shot.at(left + x, top + y)} instead of {linux.at(x, y)}"]


def changed(a, b):
    names = []
    for name in WATCHED:
        left, top, width, height, _ = CONTROLS[name]
        if a.rows(left, top, width, height) != b.rows(left, top, width, height):
            names.append(name)
    return names


def main():
    command = sys.argv[1]
    if command == "layout":
        shot = Shot(sys.argv[2])
        problems = check_layout(shot) + check_start_picture(shot) + check_picture(shot)
    elif command == "face":
        print(",".join(str(v) for v in Shot(sys.argv[2]).at(0, 0)))
        return 0
    elif command == "picture-ok":
        problems = check_picture(Shot(sys.argv[2]))
    elif command == "same-corner":
        a, b = Shot(sys.argv[2]), Shot(sys.argv[3])
        w, h = min(a.width, b.width), min(a.height, b.height)
        problems = [] if a.rows(0, 0, w, h) == b.rows(0, 0, w, h) else [
            f"the top-left {w}x{h} pixels differ"]
    elif command == "same-as-linux":
        problems = compare_with_linux(Shot(sys.argv[2]), Shot(sys.argv[3]), read_mask(sys.argv[4]))
    elif command == "changed":
        print(" ".join(changed(Shot(sys.argv[2]), Shot(sys.argv[3]))))
        return 0
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
