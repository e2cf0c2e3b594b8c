#!/usr/bin/env python3
"""Writes one SRTM-style elevation file (".hgt") for the elevation tests.

A file holds side x side big-endian signed 16-bit samples, row by row from the north-west
corner. The samples follow one pattern (row r from the north, column c from the west):

  ramp-ns   base + r * step          (rising to the south)
  ramp-ew   base + c * step          (rising to the east)
  plateau   base everywhere
  hills     base plus a few smooth hills, integers from a fixed formula

--void R,C marks a sample as void (-32768), --extra-bytes N appends N zero bytes (a file of
the wrong length), and --side 0 writes an empty file.

With --batch instead of the arguments, every line of the standard input holds the arguments of
one file, so that one run writes many files.

Example: make_hgt.py out/N47E011.hgt --side 121 --pattern ramp-ns --base 100 --step 2
"""

import argparse
import shlex
import math
import struct
import sys

VOID = -32768


def hills(r, c, side, base):
    # Three hills placed and sized relative to the side, so every side gives the same terrain.
    s = max(side - 1, 1)
    y, x = r / s, c / s
    height = 0.0
    for cy, cx, radius, top in ((0.3, 0.35, 0.18, 1800.0), (0.7, 0.6, 0.25, 1200.0), (0.45, 0.85, 0.1, 900.0)):
        d2 = ((y - cy) ** 2 + (x - cx) ** 2) / (radius * radius)
        height += top * math.exp(-d2)
    return base + int(round(height))


def row_values(pattern, r, side, base, step):
    if pattern == "ramp-ns":
        return [base + r * step] * side
    if pattern == "ramp-ew":
        return [base + c * step for c in range(side)]
    if pattern == "plateau":
        return [base] * side
    return [hills(r, c, side, base) for c in range(side)]


def write_file(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output")
    parser.add_argument("--side", type=int, default=121)
    parser.add_argument("--pattern", choices=("ramp-ns", "ramp-ew", "plateau", "hills"), default="plateau")
    parser.add_argument("--base", type=int, default=0)
    parser.add_argument("--step", type=int, default=1)
    parser.add_argument("--void", action="append", default=[], metavar="R,C")
    parser.add_argument("--extra-bytes", type=int, default=0)
    args = parser.parse_args(argv)

    voids = set()
    for text in args.void:
        r, c = (int(v) for v in text.split(","))
        voids.add((r, c))

    side = args.side
    data = bytearray()
    same_rows = args.pattern in ("ramp-ew", "plateau")
    packed = None
    for r in range(side):
        if packed is None or not same_rows:
            values = row_values(args.pattern, r, side, args.base, args.step)
            if values and not (-32768 <= min(values) and max(values) <= 32767):
                raise SystemExit("sample out of range in row %d" % r)
            packed = struct.pack(">%dh" % side, *values)
        data += packed
    for r, c in voids:
        if not (0 <= r < side and 0 <= c < side):
            raise SystemExit("void outside the file: %d,%d" % (r, c))
        struct.pack_into(">h", data, (r * side + c) * 2, VOID)
    data += b"\0" * args.extra_bytes
    with open(args.output, "wb") as out:
        out.write(data)
    return 0


def main(argv):
    if argv == ["--batch"]:
        for line in sys.stdin:
            if line.strip():
                write_file(shlex.split(line))
        return 0
    return write_file(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
