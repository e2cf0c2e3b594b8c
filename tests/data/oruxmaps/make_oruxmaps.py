#!/usr/bin/env python3
"""Writes small Oruxmaps map folders for the tests.

An Oruxmaps map is a folder with a calibration file (XML) and a SQLite database of chunk images
beside it, named after the calibration file's complete base name with ".db". GDAL has no driver
for it, so this script writes the XML and the database itself and lets GDAL make the pieces:
each source image is georeferenced with gdal_translate -a_srs/-a_ullr, its layers at two levels
are made with -outsize, and the corner coordinates for "MapBounds" and the calibration points
come from gdalinfo -json and gdaltransform. Each layer image is exported once by GDAL (-of PNM)
and cut into its chunk PNGs here: one GDAL run per chunk would make the build slow.

Usage:
  make_oruxmaps.py OUTDIR        writes every case into OUTDIR
  make_oruxmaps.py --list        lists the cases and what each shows

Output:
  OUTDIR/CASE/NAME.xml (and NAME.db)   one map folder per case
  OUTDIR/CASE.json                     what a reader must find: the files, whether and how
                                       open() fails, the name, zoom range, first layer's bounds
                                       and every layer with its chunks, size, points and its
                                       projected box (the corners of the source image)
  OUTDIR/sources/SOURCE-LEVEL.tif      the georeferenced image of each layer
  OUTDIR/seeds/CASE.xml                every calibration file, flat (a seed corpus for fuzzing)

The database: table "tiles" (x int, y int, z int, image blob, PRIMARY KEY (x, y, z)), one row
per chunk, x the chunk column and y the chunk row from the layer image's top-left corner, z the
layer's level; table "android_metadata" (locale).
"""

import concurrent.futures
import json
import math
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

# The source images are those of the RMap test maps: colour ramps and a checker.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "rmap"))
from make_rmap import write_source_image  # noqa: E402

UTM32 = "+proj=utm +zone=32 +datum=WGS84 +units=m +no_defs"
# The Swiss grid as the reader defines it (LV95 coordinates on the Bessel ellipsoid).
SWISS = ("+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=2600000 "
         "+y_0=1200000 +ellps=bessel +towgs84=674.374,15.056,405.346,0,0,0,0 +units=m +no_defs")
# Ellipsoidal Mercator on WGS 84, the reader's fallback (not the spherical web Mercator).
MERCATOR = "+proj=merc +datum=WGS84 +units=m +no_defs"
TMERC9 = "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=500000 +y_0=0 +datum=WGS84 +units=m +no_defs"
WGS84 = "+proj=longlat +datum=WGS84 +no_defs"

GDAL_QUIET = ["--config", "GDAL_PAM_ENABLED", "NO", "-q"]
NAMESPACE = "http://oruxtracker.com/app/res/calibration"


# --- GDAL --------------------------------------------------------------------------------------

def run(*args):
    subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL)


def read_ppm(path, width, height):
    with open(path, "rb") as f:
        data = f.read()
    # Header: "P6", width, height, maximum, each followed by one white-space byte.
    fields = 0
    pos = 0
    while fields < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields += 1
    pixels = data[pos + 1:]
    assert len(pixels) == 3 * width * height, path
    return pixels


def png(width, height, lines):
    """An 8-bit RGB PNG of the given pixel rows."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + line for line in lines)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))


def to_degrees(definition, points):
    """The points (x, y) of the definition as (longitude, latitude) through gdaltransform."""
    text = "".join("%.6f %.6f\n" % p for p in points)
    out = subprocess.run(["gdaltransform", "-s_srs", definition, "-t_srs", WGS84, "-output_xy"],
                         input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def from_degrees(definition, points):
    text = "".join("%.12f %.12f\n" % p for p in points)
    out = subprocess.run(["gdaltransform", "-s_srs", WGS84, "-t_srs", definition, "-output_xy"],
                         input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def gdalinfo(path):
    out = subprocess.run(["gdalinfo", "-json", path], capture_output=True, text=True, check=True).stdout
    return json.loads(out)


class Layer:
    """One layer of a map: its level, image size, chunk grid and chunk PNGs, and the corners of
    its image in the source projection (gdalinfo) and in degrees (gdaltransform)."""

    def __init__(self, level, tif, definition, chunk):
        info = gdalinfo(tif)
        self.level = level
        self.tif = tif
        self.width, self.height = info["size"]
        self.chunk_width, self.chunk_height = chunk
        self.columns = -(-self.width // self.chunk_width)
        self.rows = -(-self.height // self.chunk_height)
        corners = info["cornerCoordinates"]
        # Top left, top right, bottom right, bottom left in the source projection.
        self.projected = [tuple(corners[k]) for k in ("upperLeft", "upperRight", "lowerRight", "lowerLeft")]
        self.degrees = to_degrees(definition, self.projected)
        self.chunks = {}

    def cut(self, work):
        """The chunk PNGs, cut row by row from the layer image that GDAL exports once as PNM
        (one GDAL call per layer instead of one per chunk keeps the build fast)."""
        pnm = os.path.join(work, os.path.basename(self.tif)[:-4] + ".ppm")
        run("gdal_translate", *GDAL_QUIET, "-of", "PNM", self.tif, pnm)
        pixels = read_ppm(pnm, self.width, self.height)
        for row in range(self.rows):
            for col in range(self.columns):
                x, y = col * self.chunk_width, row * self.chunk_height
                w, h = min(self.chunk_width, self.width - x), min(self.chunk_height, self.height - y)
                lines = [pixels[(y + r) * self.width * 3 + x * 3:(y + r) * self.width * 3 + (x + w) * 3]
                         for r in range(h)]
                self.chunks[(col, row)] = png(w, h, lines)

    def bounds(self):
        lons = [p[0] for p in self.degrees]
        lats = [p[1] for p in self.degrees]
        return {"minLat": min(lats), "maxLat": max(lats), "minLon": min(lons), "maxLon": max(lons)}

    def box(self):
        """The projected box as the reader computes it: left and right are the smallest and
        largest x, top the largest y (north) and bottom the smallest."""
        xs = [p[0] for p in self.projected]
        ys = [p[1] for p in self.projected]
        return {"left": min(xs), "top": max(ys), "right": max(xs), "bottom": min(ys)}


class Source:
    """A georeferenced source image and its layers: the full image at the highest level, each
    lower level a quarter of the size per two levels (-outsize)."""

    def __init__(self, work, sources, name, definition, size, ullr, chunk, levels):
        self.name = name
        self.definition = definition
        ppm = os.path.join(work, name + ".ppm")
        write_source_image(ppm, *size)
        top = max(levels)
        full = os.path.join(sources, "%s-%d.tif" % (name, top))
        run("gdal_translate", *GDAL_QUIET, "-a_srs", definition, "-a_ullr", *(repr(v) for v in ullr), ppm, full)
        self.layers = []
        for level in levels:
            tif = full
            if level != top:
                percent = 100.0 / (2 ** (top - level))
                tif = os.path.join(sources, "%s-%d.tif" % (name, level))
                run("gdal_translate", *GDAL_QUIET, "-outsize", "%g%%" % percent, "%g%%" % percent, full, tif)
            layer = Layer(level, tif, definition, chunk)
            layer.cut(work)
            self.layers.append(layer)


# --- The map folder ------------------------------------------------------------------------------

def layer_xml(layer, projection, datum, title, points=None, layers_attribute="false"):
    b = layer.bounds()
    if points is None:
        points = [(corner, lon, lat) for corner, (lon, lat) in zip(("TL", "TR", "BR", "BL"), layer.degrees)]
    lines = [
        '<MapCalibration layers="%s" layerLevel="%d">' % (layers_attribute, layer.level),
        "<MapName><![CDATA[%s %d]]></MapName>" % (title, layer.level),
        '<MapChunks xMax="%d" yMax="%d" datum="%s" projection="%s" img_height="%d" img_width="%d" '
        'file_name="%s" />' % (layer.columns, layer.rows, datum, projection, layer.chunk_height,
                               layer.chunk_width, title),
        '<MapDimensions height="%d" width="%d" />' % (layer.height, layer.width),
        '<MapBounds minLat="%.12f" maxLat="%.12f" minLon="%.12f" maxLon="%.12f" />'
        % (b["minLat"], b["maxLat"], b["minLon"], b["maxLon"]),
        "<CalibrationPoints>",
    ]
    lines += ['<CalibrationPoint corner="%s" lon="%.12f" lat="%.12f" />' % p for p in points]
    lines += ["</CalibrationPoints>", "</MapCalibration>"]
    return lines


def calibration_xml(title, layer_blocks, flat=False):
    """The calibration file: the outer OruxTracker and MapCalibration with the map's name and one
    inner OruxTracker per layer; `flat` writes the first layer's elements straight into the
    outer MapCalibration instead."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<OruxTracker xmlns="%s" versionCode="3.0">' % NAMESPACE,
             '<MapCalibration layers="true" layerLevel="0">',
             "<MapName><![CDATA[%s]]></MapName>" % title]
    if flat:
        lines += layer_blocks[0][1:-1]
    else:
        for block in layer_blocks:
            lines += ['<OruxTracker versionCode="2.1">'] + block + ["</OruxTracker>"]
    lines += ["</MapCalibration>", "</OruxTracker>"]
    return "\n".join(lines) + "\n"


def write_database(path, layers, columns=("x", "y", "z", "image"), rows=True):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE android_metadata (locale TEXT)")
    db.execute("INSERT INTO android_metadata VALUES ('en_US')")
    x, y, z, image = columns
    db.execute("CREATE TABLE tiles (%s int, %s int, %s int, %s blob, PRIMARY KEY (%s, %s, %s))"
               % (x, y, z, image, x, y, z))
    if rows:
        for layer in layers:
            for (col, row), data in sorted(layer.chunks.items()):
                db.execute("INSERT INTO tiles VALUES (?, ?, ?, ?)", (col, row, layer.level, data))
    db.commit()
    db.close()


class Case:
    def __init__(self, name, what, source, calibration, projection, datum, title, database=True,
                 layers=None, flat=False, cut=False, points=None, columns=("x", "y", "z", "image"),
                 rows=True, opens=True, message=None, debug=None, parsed_layers=None, definition=None,
                 drawable=True, box_unknown=False):
        self.name = name
        self.what = what
        self.source = source
        self.calibration = calibration
        self.projection = projection
        self.datum = datum
        self.title = title
        self.database = database
        self.layers = source.layers if layers is None else layers
        self.flat = flat
        self.cut = cut
        self.points = points
        self.columns = columns
        self.rows = rows
        self.opens = opens
        self.message = message
        self.debug = debug
        self.parsed_layers = parsed_layers
        self.definition = definition
        self.drawable = drawable
        self.box_unknown = box_unknown

    def blocks(self):
        return [layer_xml(layer, self.projection, self.datum, self.title, self.points) for layer in self.layers]

    def xml(self):
        text = calibration_xml(self.title, self.blocks(), flat=self.flat)
        if self.cut:
            end = text.index("</OruxTracker>") + len("</OruxTracker>")
            text = text[:end] + "\n"
        return text

    def write(self, out_dir):
        folder = os.path.join(out_dir, self.name)
        os.makedirs(folder, exist_ok=True)
        xml_path = os.path.join(folder, self.calibration)
        text = self.xml()
        with open(xml_path, "w", encoding="utf-8") as f:
            f.write(text)
        os.makedirs(os.path.join(out_dir, "seeds"), exist_ok=True)
        with open(os.path.join(out_dir, "seeds", self.name + ".xml"), "w", encoding="utf-8") as f:
            f.write(text)
        database = os.path.splitext(self.calibration)[0] + ".db"
        if self.database:
            write_database(os.path.join(folder, database), self.layers, self.columns, self.rows)
        with open(os.path.join(out_dir, self.name + ".json"), "w", encoding="utf-8") as f:
            json.dump(self.expected(database), f, indent=1, ensure_ascii=False)

    def expected(self, database):
        parsed = len(self.layers) if self.parsed_layers is None else self.parsed_layers
        levels = [layer.level for layer in self.layers] if self.rows and self.database else [0]
        layers = []
        for layer in self.layers[:parsed]:
            points = self.points
            if points is None:
                points = [(c, lon, lat) for c, (lon, lat) in zip(("TL", "TR", "BR", "BL"), layer.degrees)]
            entry = {
                "level": layer.level,
                "name": "%s %d" % (self.title, layer.level),
                "width": layer.width,
                "height": layer.height,
                "xMax": layer.columns,
                "yMax": layer.rows,
                "imgWidth": layer.chunk_width,
                "imgHeight": layer.chunk_height,
                "datum": self.datum,
                "projection": self.projection,
                "fileName": self.title,
                "bounds": layer.bounds(),
                "points": [list(p) for p in points],
                "chunks": len(layer.chunks),
                "sourceImage": os.path.basename(layer.tif),
                "drawable": self.drawable,
            }
            if not self.box_unknown:
                entry["box"] = layer.box()
            layers.append(entry)
        result = {
            "folder": self.name,
            "calibration": self.calibration,
            "database": database,
            "hasDatabase": self.database,
            "opens": self.opens,
            "parses": parsed > 0,
            "name": self.title if parsed > 0 else "",
            "minZoom": min(levels),
            "maxZoom": max(levels),
            "layers": layers,
            "sourceDefinition": self.source.definition,
        }
        if self.definition is not None:
            result["definition"] = self.definition
        if self.message is not None:
            result["message"] = self.message
        if self.debug is not None:
            result["debug"] = self.debug
        return result


# --- The cases ---------------------------------------------------------------------------------

def web_mercator_tile(lon, lat, zoom):
    n = 2 ** zoom
    x = int((lon + 180.0) / 360.0 * n)
    y = int((1.0 - math.log(math.tan(math.radians(lat)) + 1.0 / math.cos(math.radians(lat))) / math.pi) / 2.0 * n)
    return x, y


def tile_centre(x, y, zoom):
    n = 2 ** zoom
    lon = (x + 0.5) / n * 360.0 - 180.0
    lat = math.degrees(math.atan(math.sinh(math.pi * (1 - 2 * (y + 0.5) / n))))
    return lon, lat


def build_cases(work, sources, pool):
    # 120 chunks of 16 pixels in one web-Mercator tile of zoom 14: a 192 x 160 image of 5 m a
    # pixel around the tile's centre.
    tile = web_mercator_tile(8.0, 47.9, 14)
    centre = from_degrees(MERCATOR, [tile_centre(*tile, 14)])[0]
    specs = {
        "utm": (UTM32, (512, 384), (500000, 5330000, 505120, 5326160), (128, 128), (12, 14)),
        # LV95 coordinates near Bern; 8 m a pixel.
        "swiss": (SWISS, (512, 384), (2600000, 1200000, 2604096, 1196928), (128, 128), (12, 14)),
        # Ellipsoidal Mercator near the Feldberg; 10 m (of the projection) a pixel.
        "mercator": (MERCATOR, (512, 384), (890000, 6100000, 895120, 6096160), (128, 128), (12, 14)),
        # A real Transverse Mercator map (scale 1 on the meridian 9 E).
        "tmerc": (TMERC9, (256, 192), (500000, 5330000, 505120, 5326160), (128, 128), (12, 14)),
        "many-chunks": (MERCATOR, (192, 160), (centre[0] - 480, centre[1] + 400, centre[0] + 480, centre[1] - 400),
                        (16, 16), (14,)),
    }
    futures = {name: pool.submit(Source, work, sources, name, *spec) for name, spec in specs.items()}
    utm, swiss, merc, tmerc, many = (futures[name].result() for name in specs)

    utm_text = "UTM,32"
    utm_definition = "+proj=utm +zone=32 +datum=WGS84 +units=m +no_defs"
    wgs_datum = "WGS 84:Global Definition@WGS 84:Global Definition"
    swiss_datum = "CH-1903:Switzerland@WGS 84:Global Definition"
    merc_definition = "+proj=merc +datum=WGS84 +units=m +no_defs"
    swiss_definition = SWISS
    tmerc_text = "Transverse Mercator,9,0,0.9996,500000,0"
    projection_message = "The map projection '%s' could not be determined. Please contact us."

    cases = [
        Case("utm", "opens: UTM zone 32, layers at levels 12 and 14", utm, "roads.xml", utm_text, wgs_datum,
             "Feldberg UTM", definition=utm_definition),
        Case("swiss", "opens: the Swiss grid (LV95), levels 12 and 14", swiss, "bern.xml", "(SUI) Swiss Grid",
             swiss_datum, "Bern LV95", definition=swiss_definition),
        Case("mercator", "opens: Mercator on WGS 84, levels 12 and 14", merc, "feldberg.xml", "Mercator",
             wgs_datum, "Feldberg Mercator", definition=merc_definition),
        Case("tmerc", "opens: Transverse Mercator with its six fields", tmerc, "tm.xml", tmerc_text, wgs_datum,
             "Transverse Mercator 9",
             definition="+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=500000 +y_0=0 +datum=WGS84 +units=m +no_defs"),
        Case("many-chunks", "opens: 120 chunks of 16 pixels under the zoom-14 tile %d/%d" % tile, many,
             "dense.xml", "Mercator", wgs_datum, "Dense chunks", definition=merc_definition),
        Case("old", "opens: map.old.xml finds map.old.db", utm, "map.old.xml", utm_text, wgs_datum, "Old map",
             definition=utm_definition),
        Case("sui-lowercase", "opens: '(sui) swiss grid' in lower case is the Swiss grid", swiss, "sui.xml",
             "(sui) swiss grid", swiss_datum, "Bern lower case", definition=swiss_definition),
        Case("utm-alone", "opens as Mercator: 'UTM' without a zone is no UTM text", utm, "utmalone.xml", "UTM",
             wgs_datum, "UTM alone", definition=merc_definition, box_unknown=True),
        Case("one-point", "opens: layers with one calibration point are kept, not drawable", utm, "onepoint.xml",
             utm_text, wgs_datum, "One point", points=[("TL", utm.layers[0].degrees[0][0], utm.layers[0].degrees[0][1])],
             definition=utm_definition, drawable=False, box_unknown=True),
        Case("empty-tiles", "opens: an empty tiles table gives the zoom range 0 to 0", utm, "empty.xml", utm_text,
             wgs_datum, "Empty tiles", rows=False, definition=utm_definition),
        Case("cut-off", "opens: the file cut off after the first layer keeps that layer", utm, "cut.xml", utm_text,
             wgs_datum, "Cut off", cut=True, parsed_layers=1, definition=utm_definition),
        Case("missing-db", "refused: roads.xml without roads.db", utm, "roads.xml", utm_text, wgs_datum,
             "Missing database", database=False, opens=False,
             message="The Oruxmap database file 'roads.db' is missing."),
        Case("no-image-column", "refused: the tiles table has no image column", utm, "noimage.xml", utm_text,
             wgs_datum, "No image column", columns=("x", "y", "z", "picture"), opens=False,
             debug="Table does not contain requirde columns"),
        Case("flat-layer", "refused: the layer stands directly under the outer MapCalibration", utm, "flat.xml",
             utm_text, wgs_datum, "Flat", flat=True, opens=False, parsed_layers=0),
        Case("tmerc-short", "refused: Transverse Mercator without its last field", tmerc, "tmshort.xml",
             "Transverse Mercator,9,0,0.9996,500000", wgs_datum, "Short TM", opens=False,
             message=projection_message % "Transverse Mercator,9,0,0.9996,500000", debug="ERROR MAP PROJECTION"),
        Case("nadgrids", "refused: a zone that carries a PROJ parameter", utm, "nadgrids.xml",
             "UTM,32 +nadgrids=x", wgs_datum, "Pasted grid", opens=False,
             message=projection_message % "UTM,32 +nadgrids=x", debug="ERROR MAP PROJECTION"),
    ]
    return cases


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        with tempfile.TemporaryDirectory() as work:
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                for case in build_cases(work, work, pool):
                    print("%-16s %s" % (case.name, case.what))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = argv[1]
    sources = os.path.join(out_dir, "sources")
    os.makedirs(sources, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for case in build_cases(work, sources, pool):
                case.write(out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
