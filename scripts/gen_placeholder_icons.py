#!/usr/bin/env python3
"""Draws the built-in icon images as simple generated placeholders and writes the resource file
that embeds them together with the icon font.

The built-in images are plain shapes in distinct colours: markers are pins. The Garmin waypoint
symbols (":/data/garmin/", ":/data/garmin_plain/") have a generator of their own
(ui/garminsymbolgenerator.cpp).

Usage: gen_placeholder_icons.py <output folder> <resource file> <icon font file>
"""
import os
import struct
import sys
import zlib

# Name and colour of the images of ":/images/".
IMAGES = [
    ("marker_red", (220, 40, 40)),
    ("marker_blue", (40, 90, 220)),
    ("marker_green", (40, 160, 60)),
    ("marker_orange", (240, 140, 30)),
    ("marker_yellow", (230, 200, 30)),
    ("marker_search", (130, 60, 200)),
    ("marker_cat_drinkingwater", (30, 150, 230)),
    ("marker_cat_campground", (60, 130, 60)),
    ("marker_cat_supermarket", (200, 90, 40)),
    ("marker_cat_hotel", (90, 60, 160)),
    ("marker_cat_restaurant", (200, 60, 100)),
    ("marker_cat_information", (40, 110, 190)),
    ("marker_cat_parkingarea", (40, 70, 160)),
    ("marker_cat_scenicarea", (110, 170, 50)),
    ("marker_cat_summit", (120, 90, 60)),
    ("marker_cat_swimming", (20, 170, 190)),
    ("marker_cat_tunnel", (90, 90, 90)),
    ("location_dir_marker", (30, 120, 230)),
    ("route_direction_pattern", (255, 255, 255)),
    ("music_icon", (60, 60, 60)),
]


def png(width, height, pixel):
    """PNG bytes of an RGBA image; pixel(x, y) returns a 4-tuple."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def pin(colour, size=64):
    """A map pin: a round head with a white centre over a point at the bottom centre."""
    cx, cy, radius = size / 2, size * 0.375, size * 0.28

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        distance = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
        if distance <= radius * 0.4:
            return (255, 255, 255, 255)
        if distance <= radius:
            return colour + (255,)
        if cy <= py <= size - 1:
            half = radius * (size - 1 - py) / (size - 1 - cy)
            if abs(px - cx) <= half:
                return colour + (255,)
        return (0, 0, 0, 0)

    return png(size, size, pixel)


def arrow(colour, size=64):
    """An arrow head pointing up."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        top, bottom = size * 0.1, size * 0.9
        if top <= py <= bottom:
            half = (py - top) / (bottom - top) * size * 0.4
            notch = max(0.0, (py - size * 0.7) / (bottom - size * 0.7)) * size * 0.4
            if notch <= abs(px - size / 2) <= half or abs(px - size / 2) <= half and py < size * 0.7:
                return colour + (255,)
        return (0, 0, 0, 0)

    return png(size, size, pixel)


def chevron(colour, size=16):
    """A chevron pointing right, drawn repeatedly along a route."""
    def pixel(x, y):
        if abs((x - size / 4) - abs(y - size / 2 + 0.5)) < 2.5:
            return colour + (255,)
        return (0, 0, 0, 0)

    return png(size, size, pixel)


def disc(colour, size=64):
    def pixel(x, y):
        if ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5 <= size * 0.45:
            return colour + (255,)
        return (0, 0, 0, 0)

    return png(size, size, pixel)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as target:
        target.write(data)


def main():
    out, qrc, font = sys.argv[1:4]
    groups = {"/images": []}
    for name, colour in IMAGES:
        if name.startswith("marker"):
            data = pin(colour)
        elif name == "location_dir_marker":
            data = arrow(colour)
        elif name == "route_direction_pattern":
            data = chevron(colour)
        else:
            data = disc(colour)
        relative = "images/%s.png" % name
        write(os.path.join(out, relative), data)
        groups["/images"].append((name + ".png", relative))

    lines = ["<RCC>"]
    for prefix, files in groups.items():
        lines.append('  <qresource prefix="%s">' % prefix)
        lines += ['    <file alias="%s">%s</file>' % (alias, path) for alias, path in files]
        lines.append("  </qresource>")
    lines.append('  <qresource prefix="/qml/FontAwesome">')
    lines.append('    <file alias="fontawesome-webfont.ttf">%s</file>' % os.path.abspath(font))
    lines.append("  </qresource>")
    lines.append("</RCC>")
    with open(qrc, "w", encoding="utf-8") as target:
        target.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
