#!/usr/bin/env python3
"""Draws the red waypoint marker data/images/marker_red.png (64 x 64, RGBA): a pin of a
circle over a point, with a white dot. Run from the repository root; needs nothing but
the standard library."""
import math
import struct
import zlib

SIZE = 64
CX, CY, R = 32.0, 23.0, 20.0   # head of the pin
TIP = 62.0                     # y of the point
FILL = (211, 47, 47)
EDGE = (127, 0, 0)


def inside(x, y):
    if (x - CX) ** 2 + (y - CY) ** 2 <= R * R:
        return True
    # the cone from the head's widest tangent points down to the tip
    if CY <= y <= TIP:
        half = R * (TIP - y) / (TIP - CY)
        return abs(x - CX) <= half
    return False


def coverage(px, py):
    hits = 0
    for sy in range(4):
        for sx in range(4):
            if inside(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4):
                hits += 1
    return hits / 16


rows = []
for py in range(SIZE):
    row = bytearray([0])
    for px in range(SIZE):
        a = coverage(px, py)
        inner = coverage(px + 1.5, py) * coverage(px - 1.5, py) * coverage(px, py + 1.5) * coverage(px, py - 1.5)
        colour = FILL if inner > 0.5 else EDGE
        if math.hypot(px + 0.5 - CX, py + 0.5 - CY) <= 8:
            colour = (255, 255, 255)
        row += bytes(colour) + bytes([round(255 * a)])
    rows.append(bytes(row))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
with open("data/images/marker_red.png", "wb") as out:
    out.write(png)
