#!/usr/bin/env python3
"""Writes border.map, the map of the tests of labels across tile borders: labels placed on and a
few pixels beside the tile borders of a 4 x 4 block of zoom-16 tiles (which holds a 4 x 4 block of
zoom-17 tiles in its middle). Made with make_map.py beside this script; drawn with the theme
theme/border-labels.xml.

- POIs with captions in every position, wrapped captions, symbols with captions and ALWAYS
  labels, on each inner border of both blocks and 2 to 6 pixels beside it, and in each corner;
- equal names 30 px apart across a border;
- named one-way roads crossing borders horizontally, vertically and diagonally;
- areas with label positions on borders.

Usage: make_border_map.py OUTDIR   writes OUTDIR/border.map
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_map import MapFile, Poi, SubFile, Way, tile_x_to_longitude, tile_y_to_latitude  # noqa: E402

ZOOM = 16
# The block's top-left zoom-16 tile; the tests name the same tiles.
BLOCK_X, BLOCK_Y = 35748, 22724
BLOCK = 4
# The map's one base-zoom block, which holds the whole zoom-16 block: every way is stored there,
# also those that begin outside it.
BASE_TILE = (BLOCK_X // 4, BLOCK_Y // 4)
POSITIONS = ["center", "below", "below_left", "below_right", "above", "above_left", "above_right", "left", "right",
             "wrapped", "symbol", "always"]


def point(x: float, y: float, zoom: int = ZOOM):
    """The position of the pixel (x, y) of the block at the zoom level, in degrees; (0, 0) is the
    block's top-left corner."""
    scale = 2 ** (zoom - ZOOM)
    return (tile_y_to_latitude(BLOCK_Y * scale + y / 256.0, zoom),
            tile_x_to_longitude(BLOCK_X * scale + x / 256.0, zoom))


def name(kind: str, number: int) -> str:
    if kind == "wrapped":
        return "Wrapped caption number %d that is far too long for one line" % number
    return "%s %d" % (kind.replace("_", " ").title(), number)


def border_pois():
    pois = []
    number = 0
    extent = BLOCK * 256
    for zoom in (16, 17):
        scale = 2 ** (zoom - ZOOM)
        first, last = (1, BLOCK) if zoom == 16 else (3, 6)
        borders = [border * 256 for border in range(first, last)]
        offsets = [0, -2, 3, -6, 5]
        low, high = (0, extent) if zoom == 16 else (256 * scale, 3 * 256 * scale)
        for index, border in enumerate(borders):
            for step, offset in enumerate(offsets):
                kind = POSITIONS[(index * len(offsets) + step) % len(POSITIONS)]
                along = low + (step + 1) * (high - low) / (len(offsets) + 1) + 37 * index
                number += 1
                pois.append(Poi(*point((border + offset) / scale, along / scale), ["label=" + kind],
                                name=name(kind, number)))
                number += 1
                pois.append(Poi(*point(along / scale + 11, (border + offset) / scale), ["label=" + kind],
                                name=name(kind, number)))
        for x in borders:
            for y in borders:
                kind = POSITIONS[number % len(POSITIONS)]
                number += 1
                pois.append(Poi(*point((x + 1) / scale, (y - 1) / scale), ["label=" + kind], name=name(kind, number)))
    # Equal names 30 px apart across a border, horizontally and vertically.
    for x, y in ((256 - 15, 300), (512 - 15, 700), (300, 768 - 15)):
        pois.append(Poi(*point(x, y), ["label=center"], name="Twin"))
        pois.append(Poi(*point(x + 30, y) if y != 768 - 15 else point(x, y + 30), ["label=center"], name="Twin"))
    return pois


def border_ways():
    ways = []
    extent = BLOCK * 256
    roads = [
        ("East Road", [(-20, 140), (extent + 20, 150)]),
        ("West Lane", [(extent + 20, 650), (400, 630), (-20, 660)]),
        ("North Street", [(250, -20), (262, extent + 20)]),
        ("South Street", [(770, extent + 20), (760, -20)]),
        ("Diagonal Avenue", [(-20, -20), (extent + 20, extent + 20)]),
        ("Cross Avenue", [(extent + 20, -20), (-20, extent + 20)]),
        ("Short Way", [(500, 520), (530, 500)]),
    ]
    for road, nodes in roads:
        ways.append(Way([[[point(x, y) for x, y in nodes]]], ["highway=residential", "oneway=yes"], name=road,
                        tile=BASE_TILE))
    areas = [("Border Park", 236, 236, 40), ("Edge Green", 490, 100, 30), ("Corner Field", 750, 760, 24),
             ("Middle Meadow", 620, 380, 20)]
    for area, x, y, half in areas:
        ring = [point(x - half, y - half), point(x + half, y - half), point(x + half, y + half),
                point(x - half, y + half), point(x - half, y - half)]
        ways.append(Way([[ring]], ["landuse=grass"], name=area, label=point(x, y), tile=BASE_TILE))
    return ways


def border_map() -> MapFile:
    north, west = point(-256, -256)
    south, east = point(BLOCK * 256 + 256, BLOCK * 256 + 256)
    pois = border_pois()
    ways = border_ways()
    poi_tags = sorted({tag for poi in pois for tag in poi.tags})
    way_tags = sorted({tag for way in ways for tag in way.tags})
    return MapFile(bbox=(south, west, north, east), poi_tags=poi_tags, way_tags=way_tags,
                   sub_files=[SubFile(14, 12, 21, pois=pois, ways=ways)])


def main(argv) -> int:
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    with open(os.path.join(argv[1], "border.map"), "wb") as out:
        out.write(border_map().encode())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
