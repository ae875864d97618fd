#!/usr/bin/env python3
"""Compares two veldrana-sim CSV runs of the same settings, row by row.

Usage: sim-csv-compare.py REFERENCE.csv OTHER.csv [--max-ulps COLUMNS=N] [--max-abs COLUMNS=X]...
COLUMNS is a column name or a pattern of them ('*_x', '*_heading').

The state columns (tick, relative time, the three angles, the latches, the direction) must be
equal, text for text. The other columns (points, headings, misalignments) come from sine,
cosine and arc tangent, whose last bits differ between C libraries; for each of them it counts
the rows where the two differ and the largest difference in units in the last place (ulps, the
number of doubles between the two values) and in absolute terms. A misalignment is the
difference of two nearly equal headings: one ulp of a heading is many ulps of a misalignment
near zero, so its absolute difference is the telling figure. Line ends may be LF or CR LF.

Exit status: 0 all state equal and every bound kept; 1 otherwise; 2 bad input.
"""
import fnmatch
import struct
import sys

STATE = ["tick", "relative_time", "end_angle", "middle_angle", "first_angle",
         "middle_latch", "first_latch", "direction"]


def ordered(value):
    """The double's position on a line of all doubles, so that neighbours differ by 1."""
    bits = struct.unpack("<q", struct.pack("<d", value))[0]
    return bits if bits >= 0 else -(bits & 0x7FFFFFFFFFFFFFFF)


def ulps(a, b):
    return abs(ordered(a) - ordered(b))


def main(argv):
    bounds = {"--max-ulps": {}, "--max-abs": {}}
    paths = []
    args = iter(argv)
    for arg in args:
        if arg in bounds:
            name, _, value = next(args, "").partition("=")
            try:
                bounds[arg][name] = float(value)
            except ValueError:
                print(f"{arg} wants COLUMNS=NUMBER, not '{name}={value}'", file=sys.stderr)
                return 2
        else:
            paths.append(arg)
    max_ulps, max_abs = bounds["--max-ulps"], bounds["--max-abs"]
    if len(paths) != 2:
        print(__doc__, file=sys.stderr)
        return 2

    with open(paths[0], newline="") as ref, open(paths[1], newline="") as other:
        header = ref.readline().rstrip("\r\n").split(",")
        if other.readline().rstrip("\r\n").split(",") != header or header[:len(STATE)] != STATE:
            print("the two headers differ or are not veldrana-sim's", file=sys.stderr)
            return 2
        geometry = header[len(STATE):]
        for pattern in list(max_ulps) + list(max_abs):
            if not fnmatch.filter(geometry, pattern):
                print(f"no geometry column matches {pattern}", file=sys.stderr)
                return 2
        differing = [0] * len(geometry)
        worst = [0] * len(geometry)
        worst_tick = [""] * len(geometry)
        worst_abs = [0.0] * len(geometry)
        rows = 0
        for line_a, line_b in zip(ref, other, strict=True):
            a = line_a.rstrip("\r\n").split(",")
            b = line_b.rstrip("\r\n").split(",")
            rows += 1
            if a[:len(STATE)] != b[:len(STATE)]:
                print(f"state differs at tick {a[0]}:\n  {','.join(a[:len(STATE)])}\n"
                      f"  {','.join(b[:len(STATE)])}")
                return 1
            for i, (x, y) in enumerate(zip(a[len(STATE):], b[len(STATE):])):
                if x != y:
                    differing[i] += 1
                    d = ulps(float(x), float(y))
                    if d > worst[i]:
                        worst[i], worst_tick[i] = d, a[0]
                    worst_abs[i] = max(worst_abs[i], abs(float(x) - float(y)))

    print(f"rows: {rows}, state columns equal in every row")
    print("column               rows differing  largest (ulps)  at tick  largest (absolute)")
    kept = True
    for i, name in enumerate(geometry):
        print(f"{name:20} {differing[i]:14d}  {worst[i]:14d}  {worst_tick[i]:>7}  {worst_abs[i]:.3g}")
        for pattern, bound in max_ulps.items():
            if fnmatch.fnmatchcase(name, pattern) and worst[i] > bound:
                print(f"  {name}: {worst[i]} ulps, more than the bound of {bound:g}")
                kept = False
        for pattern, bound in max_abs.items():
            if fnmatch.fnmatchcase(name, pattern) and worst_abs[i] > bound:
                print(f"  {name}: {worst_abs[i]:.3g}, more than the bound of {bound:g}")
                kept = False
    print(f"geometry values differing: {sum(differing)} of {rows * len(geometry)}")
    return 0 if kept else 1


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except ValueError as error:  # zip(strict=True): one run is shorter
        print(f"the runs differ in length or content: {error}", file=sys.stderr)
        sys.exit(2)
