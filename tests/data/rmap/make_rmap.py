#!/usr/bin/env python3
"""Writes small RMap raster maps (".rmap") for the tests.

GDAL has no driver for this format (its "RMF" is another one), so this script writes the
container itself: the little-endian header, the layer records with their tile offsets, the tile
records and the CR LF map-data block. GDAL makes the pieces: each source image is georeferenced
with gdal_translate -a_srs/-a_ullr (kept as NAME.tif for tests that compare with gdalwarp), its
pyramid with -outsize 50% 50%, its JPEG tiles with -of JPEG -srcwin, and the geographic
reference points with cs2cs.

Usage:
  make_rmap.py OUTDIR            writes every map as OUTDIR/NAME.rmap
  make_rmap.py --list            lists the maps and what each shows

Every map that opens also gets OUTDIR/NAME.json with what a reader must find in it: the header
numbers, the layers, the map-data lines, the reference points in map units and in degrees and
the geographic box that cs2cs computes for them.

The format, in short (all integers little-endian):
  header    "CompeGPSRasterImage", int32 x3 sub-format (10, 7, x), int32 width, int32 -height,
            int32 x2 (skipped), int32 tileWidth, int32 tileHeight, int64 mapDataOffset,
            int32 (skipped), int32 layerCount, int64 x layerCount layer offsets
  layer     int32 width, int32 height, int32 tilesX, int32 tilesY, int64 x tilesX*tilesY tile
            offsets, top row first, each row left to right
  tile      int32 x2 (skipped), one JPEG image
  map data  int32 (skipped), int32 n, n bytes of Latin-1 text, lines ended by CR LF
"""

import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

MAGIC = b"CompeGPSRasterImage"
HEADER_SIZE = 71

UTM32 = "+proj=utm +zone=32 +datum=WGS84 +units=m +no_defs"
UTM33S = "+proj=utm +zone=33 +south +datum=WGS84 +units=m +no_defs"
GK3 = ("+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel "
       "+towgs84=606,23,413,0,0,0,0 +units=m +no_defs")
WGS84 = "+proj=longlat +datum=WGS84 +no_defs"

GDAL_QUIET = ["--config", "GDAL_PAM_ENABLED", "NO", "-q"]


# --- GDAL --------------------------------------------------------------------------------------

def run(*args):
    subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL)


def write_source_image(path, width, height):
    """A binary PPM with colour ramps and a 50-pixel checker, so that misplaced tiles show."""
    red = bytes((x * 255) // width for x in range(width))
    checkers = [bytes(200 if (x // 50 + band) % 2 else 40 for x in range(width)) for band in (0, 1)]
    rows = []
    for y in range(height):
        row = bytearray(3 * width)
        row[0::3] = red
        row[1::3] = bytes([(y * 255) // height]) * width
        row[2::3] = checkers[(y // 50) % 2]
        rows.append(bytes(row))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(b"".join(rows))


def to_degrees(definition, points):
    """The points (x, y) of the definition as (longitude, latitude) through cs2cs."""
    text = "".join("%.6f %.6f\n" % p for p in points)
    out = subprocess.run(["cs2cs", "-f", "%.12f", *definition.split(), "+to", *WGS84.split()],
                         input=text, capture_output=True, text=True, check=True).stdout
    result = []
    for line in out.splitlines():
        lon, lat = line.split()[:2]
        result.append((float(lon), float(lat)))
    return result


class Layers:
    """The pyramid of one source image, cut into JPEG tiles by GDAL."""

    def __init__(self, work, name, definition, size, corners, tile, levels):
        self.width, self.height = size
        self.tile_width, self.tile_height = tile
        ppm = os.path.join(work, name + ".ppm")
        write_source_image(ppm, self.width, self.height)
        self.source_tif = os.path.join(work, name + ".tif")
        ulx, uly, lrx, lry = corners
        run("gdal_translate", *GDAL_QUIET, "-a_srs", definition,
            "-a_ullr", str(ulx), str(uly), str(lrx), str(lry), ppm, self.source_tif)
        level_files = [self.source_tif]
        sizes = [(self.width, self.height)]
        for level in range(1, levels):
            w, h = sizes[-1]
            path = os.path.join(work, "%s-%d.tif" % (name, level))
            run("gdal_translate", *GDAL_QUIET, "-outsize", "50%", "50%", level_files[-1], path)
            level_files.append(path)
            sizes.append((w // 2, h // 2))
        jobs = []
        for level, (path, (w, h)) in enumerate(zip(level_files, sizes)):
            tiles_x = -(-w // self.tile_width)
            tiles_y = -(-h // self.tile_height)
            for row in range(tiles_y):
                for col in range(tiles_x):
                    x, y = col * self.tile_width, row * self.tile_height
                    cw, ch = min(self.tile_width, w - x), min(self.tile_height, h - y)
                    out = os.path.join(work, "%s-%d-%d-%d.jpg" % (name, level, row, col))
                    jobs.append((level, row, col, out, ["gdal_translate", *GDAL_QUIET, "-of", "JPEG",
                                                        "-srcwin", str(x), str(y), str(cw), str(ch), path, out]))
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            list(pool.map(lambda job: run(*job[4]), jobs))
        # (width, height, tilesX, tilesY, [JPEG bytes, top row first])
        self.levels = []
        for level, (w, h) in enumerate(sizes):
            tiles_x = -(-w // self.tile_width)
            tiles_y = -(-h // self.tile_height)
            images = []
            for row in range(tiles_y):
                for col in range(tiles_x):
                    with open(os.path.join(work, "%s-%d-%d-%d.jpg" % (name, level, row, col)), "rb") as f:
                        images.append(f.read())
            self.levels.append((w, h, tiles_x, tiles_y, images))


# --- The container -----------------------------------------------------------------------------

def map_data(lines, separator=b"\r\n"):
    return separator.join(line.encode("latin-1") for line in lines) + separator


def write_rmap(layers, text, sub_format=(10, 7, 0), layer_count=None, tile_grid=None,
               map_data_length=None, magic=MAGIC, truncate=None, layer_offset=None, map_data_offset=None):
    """The bytes of an RMap file. The keyword arguments break one thing each: a wrong magic,
    another sub-format, a layer count or a tile grid of layer 0 that is not what follows, a
    map-data length, a layer or map-data offset, or the file cut after `truncate` bytes."""
    levels = layers.levels
    count = len(levels) if layer_count is None else layer_count
    body = bytearray()
    base = HEADER_SIZE + 8 * len(levels)
    tile_offsets = []
    for w, h, tiles_x, tiles_y, images in levels:
        offsets = []
        for image in images:
            offsets.append(base + len(body))
            body += struct.pack("<ii", 0, len(image)) + image
        tile_offsets.append(offsets)
    record_offsets = []
    for index, (w, h, tiles_x, tiles_y, images) in enumerate(levels):
        record_offsets.append(base + len(body))
        grid = (tiles_x, tiles_y) if tile_grid is None or index != 0 else tile_grid
        body += struct.pack("<iiii", w, h, *grid)
        body += b"".join(struct.pack("<q", o) for o in tile_offsets[index])
    block_offset = base + len(body)
    length = len(text) if map_data_length is None else map_data_length
    body += struct.pack("<ii", 1, length) + text
    if layer_offset is not None:
        record_offsets[0] = layer_offset
    header = magic + struct.pack("<iii", *sub_format)
    header += struct.pack("<iiii", layers.width, -layers.height, 24, 1)
    header += struct.pack("<ii", layers.tile_width, layers.tile_height)
    header += struct.pack("<qii", block_offset if map_data_offset is None else map_data_offset, 0, count)
    assert len(header) == HEADER_SIZE
    data = header + b"".join(struct.pack("<q", o) for o in record_offsets) + bytes(body)
    return data if truncate is None else data[:truncate]


# --- The maps ----------------------------------------------------------------------------------

def point_lines(points, kind):
    """Reference point lines P0..Pn; fields 0 and 1 are pixel positions the reader ignores."""
    return ["P%d=%d,%d,%s,%.9f,%.9f" % (i, px, py, kind, x, y) for i, (px, py, x, y) in enumerate(points)]


def corners_of(layers, ulx, uly, lrx, lry):
    """The four image corners as (pixel x, pixel y, x, y): top left, top right, bottom right,
    bottom left."""
    w, h = layers.width, layers.height
    return [(0, 0, ulx, uly), (w, 0, lrx, uly), (w, h, lrx, lry), (0, h, ulx, lry)]


class Map:
    def __init__(self, name, layers, projection, datum, points, geographic_points, kind, title, extra_lines=()):
        self.name = name
        self.layers = layers
        self.projection = projection
        self.datum = datum
        self.points = points
        self.geographic = geographic_points
        self.kind = kind
        self.title = title
        self.extra_lines = list(extra_lines)

    def lines(self, version="2", bitmap=True, projection=True, datum=True, points=None):
        lines = []
        if version is not None:
            lines.append("Version=" + version)
        lines.append("VerCompeGPS=7.7.2")
        if projection:
            lines.append("Projection=" + self.projection)
        if datum:
            lines.append("Datum=" + self.datum)
        lines.append("")
        if bitmap:
            lines.append("Bitmap=" + self.title)
        lines += self.extra_lines
        if points is None:
            if self.kind == "A":
                points = point_lines([(p[0], p[1], g[0], g[1]) for p, g in zip(self.points, self.geographic)], "A")
            else:
                points = point_lines(self.points, self.kind)
        lines += points
        return lines

    def expected(self):
        lons = [g[0] for g in self.geographic]
        lats = [g[1] for g in self.geographic]
        return {
            "name": self.title,
            "width": self.layers.width,
            "height": self.layers.height,
            "tileWidth": self.layers.tile_width,
            "tileHeight": self.layers.tile_height,
            "layers": [[w, h, tx, ty] for w, h, tx, ty, _ in self.layers.levels],
            "projection": self.projection,
            "datum": self.datum,
            "lines": self.lines(),
            "projected": [[p[2], p[3]] for p in self.points],
            "geographic": [list(g) for g in self.geographic],
            "box": {"north": max(lats), "south": min(lats), "east": max(lons), "west": min(lons)},
            "sourceImage": os.path.basename(self.layers.source_tif),
        }


def build_maps(work):
    maps = {}

    # UTM zone 32 north: 10 km x 8 km on 1000 x 800 pixels (10 m a pixel), three layers, the
    # points in map units.
    layers = Layers(work, "utm-north", "EPSG:32632", (1000, 800), (500000, 5330000, 510000, 5322000),
                    (256, 256), 3)
    points = corners_of(layers, 500000, 5330000, 510000, 5322000)
    maps["utm-north"] = Map("utm-north", layers, "0,UTM,32,N", "WGS 84", points,
                            to_degrees(UTM32, [(p[2], p[3]) for p in points]), "M", "Feldberg UTM")

    # UTM zone 33 south: 512 x 384 pixels of 128-pixel tiles, three layers, the points in
    # degrees ("A") and a name in Latin-1.
    layers = Layers(work, "utm-south", UTM33S, (512, 384), (300000, 7000000, 305120, 6996160), (128, 128), 3)
    points = corners_of(layers, 300000, 7000000, 305120, 6996160)
    maps["utm-south"] = Map("utm-south", layers, "0,UTM,33,S", "WGS 84", points,
                            to_degrees(UTM33S, [(p[2], p[3]) for p in points]), "A", "Sertão Süd")

    # Geographic: one layer of 300 x 200 pixels, the raster origin at the top.
    layers = Layers(work, "geographic", "EPSG:4326", (300, 200), (8.0, 48.0, 8.3, 47.8), (256, 256), 1)
    points = corners_of(layers, 8.0, 48.0, 8.3, 47.8)
    maps["geographic"] = Map("geographic", layers, "1,Lat/Long", "WGS 84", points,
                             [(p[2], p[3]) for p in points], "A", "Geographic")

    # Gauss-Krueger zone 3 on the DHDN datum, two layers, the points in map units.
    layers = Layers(work, "gauss-krueger", GK3, (600, 400), (3480000, 5340000, 3486000, 5336000), (256, 256), 2)
    points = corners_of(layers, 3480000, 5340000, 3486000, 5336000)
    maps["gauss-krueger"] = Map("gauss-krueger", layers, "117,Gauss Krueger", "Potsdam Rauenberg DHDN", points,
                                to_degrees(GK3, [(p[2], p[3]) for p in points]), "M", "Schwarzwald GK")

    # A layer height that is a whole number of tiles (512 = 2 x 256), two layers.
    layers = Layers(work, "tile-multiple", "EPSG:32632", (512, 512), (400000, 5200000, 405120, 5194880),
                    (256, 256), 2)
    points = corners_of(layers, 400000, 5200000, 405120, 5194880)
    maps["tile-multiple"] = Map("tile-multiple", layers, "0,UTM,32,N", "WGS 84", points,
                                to_degrees(UTM32, [(p[2], p[3]) for p in points]), "M", "Whole tiles")
    return maps


def variants(maps):
    """(file name, bytes, what it shows). The first ones open; the rest are refused."""
    utm = maps["utm-north"]
    geo = maps["geographic"]
    out = []

    def add(name, data, what):
        out.append((name, data, what))

    for key, m in maps.items():
        add(key + ".rmap", write_rmap(m.layers, map_data(m.lines())), "valid: " + m.title)
    add("subformat-11-7-0.rmap", write_rmap(utm.layers, map_data(utm.lines()), sub_format=(11, 7, 0)),
        "opens: sub-format 11, 7, 0 (one debug line)")
    add("no-version.rmap", write_rmap(utm.layers, map_data(utm.lines(version=None))), "opens: no Version= line")
    add("alps.topo.rmap", write_rmap(utm.layers, map_data(utm.lines(bitmap=False))),
        "opens: no Bitmap= line, named after the file")
    add("projection-without-datum.rmap",
        write_rmap(geo.layers, map_data(geo.lines(datum=False))),
        "opens: a Projection= line without Datum= takes the geographic fallback")
    add("unsupported-datum.rmap",
        write_rmap(utm.layers, map_data([l if not l.startswith("Datum=") else "Datum=European 1950"
                                         for l in utm.lines()])),
        "opens: a datum the reader does not know (one debug line)")
    nadgrids = [l if not l.startswith("Projection=") else
                "Projection=3,Transverse Mercator,9 +nadgrids=x,0,0.9996,500000,0" for l in geo.lines()]
    add("pasted-nadgrids.rmap", write_rmap(geo.layers, map_data(nadgrids)),
        "opens as Mercator: a Transverse Mercator field that is no number")
    flag = [l if not l.startswith("Projection=") else
            "Projection=3,Transverse Mercator,9 +over,0,0.9996,500000,0" for l in geo.lines()]
    add("pasted-flag.rmap", write_rmap(geo.layers, map_data(flag)),
        "opens as Mercator: a Transverse Mercator field carrying a PROJ flag")
    outside = utm.lines(points=point_lines(
        [(p[0], p[1], g[0], g[1]) for p, g in zip(utm.points, utm.geographic)] + [(0, 0, 100.0, 0.0)], "A"))
    add("point-outside-domain.rmap", write_rmap(utm.layers, map_data(outside)),
        "opens: a geographic point 91 degrees east of the zone's meridian is left out")

    add("bad-magic.rmap", write_rmap(utm.layers, map_data(utm.lines()), magic=b"CompeGPSRasterImagX"),
        "refused: wrong magic")
    add("version-2.0.rmap", write_rmap(utm.layers, map_data(utm.lines(version="2.0"))), "refused: version 2.0")
    add("bare-lf.rmap", write_rmap(utm.layers, map_data(utm.lines(), separator=b"\n")),
        "refused: lines ended by a bare line feed make one long version line")
    short = utm.lines(points=point_lines(utm.points[:3], "M") + ["P3=0,800,M,500000"])
    add("short-point.rmap", write_rmap(utm.layers, map_data(short)), "refused: a point line of four fields")
    add("point-without-value.rmap", write_rmap(utm.layers, map_data(utm.lines() + ["P9"])),
        "refused: a P line without =")
    unknown = [l if not l.startswith("Projection=") else "Projection=5,Lambert" for l in utm.lines()]
    add("unknown-projection.rmap", write_rmap(utm.layers, map_data(unknown)), "refused: unknown projection")
    utm3 = [l if not l.startswith("Projection=") else "Projection=0,UTM,32" for l in utm.lines()]
    add("utm-three-fields.rmap", write_rmap(utm.layers, map_data(utm3)), "refused: 0,UTM with three fields")
    same = utm.lines(points=point_lines([utm.points[0]] * 4, "M"))
    add("points-no-area.rmap", write_rmap(utm.layers, map_data(same)), "refused: four equal points")
    add("no-points.rmap", write_rmap(utm.layers, map_data(utm.lines(points=[]))), "refused: no reference point")
    add("no-layers.rmap", write_rmap(utm.layers, map_data(utm.lines()), layer_count=0), "refused: no layer")
    add("layer-count-2-31.rmap", write_rmap(utm.layers, map_data(utm.lines()), layer_count=-2 ** 31),
        "refused: layer count 2^31")
    add("layer-count-beyond-file.rmap", write_rmap(utm.layers, map_data(utm.lines()), layer_count=100000000),
        "refused: more layer offsets than the file holds")
    add("tile-grid-overflow.rmap", write_rmap(utm.layers, map_data(utm.lines()), tile_grid=(65536, 65536)),
        "refused: tilesX x tilesY overflows 32 bits")
    add("negative-tile-grid.rmap", write_rmap(utm.layers, map_data(utm.lines()), tile_grid=(-4, -4)),
        "refused: negative tile counts")
    add("map-data-beyond-file.rmap", write_rmap(utm.layers, map_data(utm.lines()), map_data_length=2 ** 31 - 1),
        "refused: map-data length beyond the file")
    add("layer-offset-beyond-file.rmap", write_rmap(utm.layers, map_data(utm.lines()), layer_offset=2 ** 40),
        "refused: a layer record beyond the file")
    add("map-data-offset-beyond-file.rmap", write_rmap(utm.layers, map_data(utm.lines()), map_data_offset=-8),
        "refused: a negative map-data offset")
    whole = write_rmap(utm.layers, map_data(utm.lines()))
    add("truncated.rmap", whole[:len(whole) // 2], "refused: the file cut in half")
    add("header-only.rmap", whole[:40], "refused: the file cut inside the header")
    return out


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        with tempfile.TemporaryDirectory() as work:
            for name, _, what in variants(build_maps(work)):
                print("%-36s %s" % (name, what))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        maps = build_maps(work)
        for name, data, _ in variants(maps):
            with open(os.path.join(out_dir, name), "wb") as f:
                f.write(data)
        for key, m in maps.items():
            shutil.copy(m.layers.source_tif, os.path.join(out_dir, os.path.basename(m.layers.source_tif)))
            with open(os.path.join(out_dir, key + ".json"), "w", encoding="utf-8") as f:
                json.dump(m.expected(), f, indent=1, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
