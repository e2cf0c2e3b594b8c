#!/usr/bin/env python3
"""Writes the SQLite tile databases of the tile provider tests.

Every tile is a PNG written here, in one flat colour that tells which tile it is:
red 10 + 14 * zoom, green (x + salt) % 256, blue (y + salt) % 256, with x and y numbered from
the north-west as the map view numbers them (see colour()). A "quad" tile instead shows its
four children of the next zoom level, each quarter in the colour of that child, so that a tile
magnified by one level must come out as the flat tile of the child it covers.

Usage:
  make_tiledb.py OUTDIR           writes every file into OUTDIR
  make_tiledb.py --list           lists the files and what each holds

The files:
"""

import gzip
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

# Size limit of a stored tile in the provider (SQLiteProviderThread::MAX_TILE_BYTES).
MAX_TILE_BYTES = 4 * 1024 * 1024


def colour(zoom, x, y, salt=0):
    return (10 + 14 * zoom, (x + salt) % 256, (y + salt) % 256)


def png(width, height, pixel):
    """An 8-bit RGB PNG; pixel(px, py) gives the colour of each pixel."""
    rows = bytearray()
    for py in range(height):
        rows.append(0)
        for px in range(width):
            rows.extend(pixel(px, py))
    return png_chunks(width, height, zlib.compress(bytes(rows), 9))


def png_chunks(width, height, idat):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


_flat_cache = {}


def flat_tile(rgb, side=256):
    key = (rgb, side)
    if key not in _flat_cache:
        _flat_cache[key] = png(side, side, lambda px, py: rgb)
    return _flat_cache[key]


def quad_tile(zoom, x, y, salt=0, side=256):
    half = side // 2
    quarters = [[colour(zoom + 1, 2 * x + qx, 2 * y + qy, salt) for qx in (0, 1)] for qy in (0, 1)]
    return png(side, side, lambda px, py: quarters[py // half][px // half])


def full_pyramid(salt=0, missing=()):
    """Zoom 2 in flat tiles and zoom 3 in quad tiles, every tile but the missing (z, x, y)."""
    tiles = {}
    for x in range(4):
        for y in range(4):
            tiles[(2, x, y)] = flat_tile(colour(2, x, y, salt))
    for x in range(8):
        for y in range(8):
            tiles[(3, x, y)] = quad_tile(3, x, y, salt)
    for key in missing:
        tiles.pop(key, None)
    return tiles


def mbtiles_row(zoom, y):
    return (1 << zoom) - 1 - y


def write_mbtiles(path, tiles, name):
    """MBTiles with a tiles table; tiles maps (zoom, x, y) to the blob."""
    db = new_database(path)
    db.execute("CREATE TABLE metadata (name TEXT, value TEXT)")
    db.execute("INSERT INTO metadata VALUES ('name', ?), ('format', 'png')", (name,))
    db.execute("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB)")
    db.execute("CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row)")
    db.executemany("INSERT INTO tiles VALUES (?, ?, ?, ?)",
                   [(z, x, mbtiles_row(z, y), blob) for (z, x, y), blob in sorted(tiles.items())])
    db.commit()
    db.close()


def write_normalised_mbtiles(path, tiles, name):
    """MBTiles with map and images tables and a tiles view over them."""
    db = new_database(path)
    db.execute("CREATE TABLE metadata (name TEXT, value TEXT)")
    db.execute("INSERT INTO metadata VALUES ('name', ?), ('format', 'png')", (name,))
    db.execute("CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT)")
    db.execute("CREATE TABLE images (tile_data BLOB, tile_id TEXT)")
    db.execute("CREATE UNIQUE INDEX map_index ON map (zoom_level, tile_column, tile_row)")
    db.execute("CREATE UNIQUE INDEX images_id ON images (tile_id)")
    db.execute("CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, "
               "map.tile_row AS tile_row, images.tile_data AS tile_data "
               "FROM map JOIN images ON images.tile_id = map.tile_id")
    ids = {}
    for (z, x, y), blob in sorted(tiles.items()):
        # Equal images are stored once, as the layout intends.
        tile_id = ids.setdefault(blob, "img%d" % len(ids))
        db.execute("INSERT INTO map VALUES (?, ?, ?, ?)", (z, x, mbtiles_row(z, y), tile_id))
    db.executemany("INSERT INTO images VALUES (?, ?)", [(blob, tile_id) for blob, tile_id in ids.items()])
    db.commit()
    db.close()


def write_deduplicated_mbtiles(path, tiles, name):
    """MBTiles as de-duplicating writers make it: tiles_shallow and tiles_data tables, no map and
    images, and a tiles view joining them."""
    db = new_database(path)
    db.execute("CREATE TABLE metadata (name TEXT, value TEXT)")
    db.execute("INSERT INTO metadata VALUES ('name', ?), ('format', 'png')", (name,))
    db.execute("CREATE TABLE tiles_shallow (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
               "tile_data_id INTEGER, PRIMARY KEY (zoom_level, tile_column, tile_row))")
    db.execute("CREATE TABLE tiles_data (tile_data_id INTEGER PRIMARY KEY, tile_data BLOB)")
    db.execute("CREATE VIEW tiles AS SELECT tiles_shallow.zoom_level AS zoom_level, "
               "tiles_shallow.tile_column AS tile_column, tiles_shallow.tile_row AS tile_row, "
               "tiles_data.tile_data AS tile_data FROM tiles_shallow "
               "JOIN tiles_data ON tiles_shallow.tile_data_id = tiles_data.tile_data_id")
    ids = {}
    for (z, x, y), blob in sorted(tiles.items()):
        tile_id = ids.setdefault(blob, len(ids) + 1)
        db.execute("INSERT INTO tiles_shallow VALUES (?, ?, ?, ?)", (z, x, mbtiles_row(z, y), tile_id))
    db.executemany("INSERT INTO tiles_data VALUES (?, ?)", [(tile_id, blob) for blob, tile_id in ids.items()])
    db.commit()
    db.close()


def write_empty_tiles(path):
    """A tiles table whose rows hold no image: zoom 1 tile (0, 0) NULL, zoom 1 tile (1, 0) of zero
    bytes, zoom 0 tile (0, 0) ten bytes of gzip."""
    db = new_database(path)
    db.execute("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB)")
    db.execute("INSERT INTO tiles VALUES (1, 0, 0, NULL), (1, 1, 0, x''), "
               "(0, 0, 0, x'1f8b0800000000000003')")
    db.commit()
    db.close()


def write_locus(path, tiles):
    """A Locus map: z = 17 - zoom, rows from the north."""
    db = new_database(path)
    db.execute("CREATE TABLE tiles (x INT, y INT, z INT, s INT, image BLOB, PRIMARY KEY (x, y, z, s))")
    db.execute("CREATE TABLE info (minzoom INT, maxzoom INT)")
    db.executemany("INSERT INTO tiles VALUES (?, ?, ?, 0, ?)",
                   [(x, y, 17 - z, blob) for (z, x, y), blob in sorted(tiles.items())])
    if tiles:
        zooms = [17 - z for (z, _, _) in tiles]
        db.execute("INSERT INTO info VALUES (?, ?)", (min(zooms), max(zooms)))
    db.commit()
    db.close()


def new_database(path):
    if os.path.exists(path):
        os.remove(path)
    return sqlite3.connect(path)


def stitch_tiles():
    """Zoom 7, columns and rows 32 to 64, in small flat tiles: the 32 x 32 tiles under the
    zoom 2 tile (1, 1) and one more row and column."""
    return {(7, x, y): flat_tile(colour(7, x, y), 8) for x in range(32, 65) for y in range(32, 65)}


def locus_tiles():
    """Zoom 11 to 15 (z 6 to 2), a few tiles each; zoom 15 in quad tiles."""
    tiles = {}
    for x in (1000, 1001):
        for y in (700, 701):
            tiles[(11, x, y)] = flat_tile(colour(11, x, y), 8)
    for zoom in (12, 13, 14):
        shift = zoom - 11
        tiles[(zoom, 1000 << shift, 700 << shift)] = flat_tile(colour(zoom, 1000 << shift, 700 << shift), 8)
    tiles[(15, 16000, 11200)] = quad_tile(15, 16000, 11200)
    return tiles


def huge_tiles():
    """Zoom 2: (0, 0) a PNG whose header claims 30000 x 30000 pixels, (0, 1) a blob one byte over
    the size limit, (1, 0) and (1, 1) ordinary flat tiles."""
    claims_huge = png_chunks(30000, 30000, zlib.compress(b"\x00" * 16))
    small = flat_tile(colour(2, 0, 1), 8)
    oversized = small + b"\x00" * (MAX_TILE_BYTES + 1 - len(small))
    return {
        (2, 0, 0): claims_huge,
        (2, 0, 1): oversized,
        (2, 1, 0): flat_tile(colour(2, 1, 0)),
        (2, 1, 1): flat_tile(colour(2, 1, 1)),
    }


def write_gdal(path):
    """An MBTiles file written by GDAL from a GeoTIFF of a 1024-pixel gradient over the zoom 2
    tiles (1, 1) to (2, 2), with overviews. False when GDAL is not installed."""
    if not shutil.which("gdal_translate") or not shutil.which("gdaladdo"):
        return False
    half = 20037508.342789244
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "gradient.png")
        with open(source, "wb") as out:
            out.write(png(1024, 1024, lambda px, py: (px // 4, py // 4, (px + py) // 8)))
        geotiff = os.path.join(work, "gradient.tif")
        run(["gdal_translate", "-q", "-of", "GTiff", "-a_srs", "EPSG:3857",
             "-a_ullr", str(-half / 2), str(half / 2), str(half / 2), str(-half / 2), source, geotiff])
        if os.path.exists(path):
            os.remove(path)
        run(["gdal_translate", "-q", "-of", "MBTILES", "-co", "TILE_FORMAT=PNG", geotiff, path])
        run(["gdaladdo", "-q", "-r", "average", path, "2", "4"])
    return True


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


FILES = {
    "tiles.mbtiles": "MBTiles, tiles table: zoom 2 flat, zoom 3 quad, tile 3/0/0 missing",
    "normalised.mbtiles": "MBTiles, map and images tables with a tiles view: as tiles.mbtiles",
    "stitch.mbtiles": "MBTiles, zoom 7 only: columns and rows 32 to 64 in 8-pixel tiles",
    "huge.mbtiles": "MBTiles, zoom 2: a tile too large to decode, one too large to read, two good",
    "empty.mbtiles": "MBTiles, empty tiles table",
    "lone.mbtiles": "MBTiles, one flat tile: zoom 3, column 4, tile_row 5 (row 2 from the north)",
    "deduplicated.mbtiles": "MBTiles, tiles_shallow and tiles_data with a tiles view: as tiles.mbtiles",
    "vector.mbtiles": "MBTiles of vector tiles: format pbf, one gzip-compressed tile",
    "emptytiles.mbtiles": "MBTiles, zoom 1 rows of a NULL and an empty blob, zoom 0 ten bytes of gzip",
    "badcolumns.mbtiles": "MBTiles whose tiles table names its blob column data",
    "notiles.mbtiles": "SQLite file with a metadata table only",
    "notsqlite.mbtiles": "a text file",
    "locus.sqlitedb": "Locus, zoom 11 to 15 (z 6 to 2), a few tiles; zoom 15 quad",
    "ends.sqlitedb": "Locus, zoom 17 tile 5/7 (z 0) and zoom 0 tile 0/0 (z 17)",
    "world.sqlitedb": "Locus, salt 100: zoom 2 flat, zoom 3 quad, every tile",
    "empty.sqlitedb": "Locus, empty tiles table",
    "gdal.mbtiles": "MBTiles by GDAL from a GeoTIFF, with overviews (only where gdal-bin is installed)",
}


def write_all(outdir):
    os.makedirs(outdir, exist_ok=True)
    path = lambda name: os.path.join(outdir, name)
    write_mbtiles(path("tiles.mbtiles"), full_pyramid(missing=[(3, 0, 0)]), "tiles")
    write_normalised_mbtiles(path("normalised.mbtiles"), full_pyramid(missing=[(3, 0, 0)]), "normalised")
    write_mbtiles(path("stitch.mbtiles"), stitch_tiles(), "stitch")
    write_mbtiles(path("huge.mbtiles"), huge_tiles(), "huge")
    write_mbtiles(path("empty.mbtiles"), {}, "empty")
    write_mbtiles(path("lone.mbtiles"), {(3, 4, 2): flat_tile(colour(3, 4, 2))}, "lone")
    write_deduplicated_mbtiles(path("deduplicated.mbtiles"), full_pyramid(missing=[(3, 0, 0)]), "deduplicated")
    write_empty_tiles(path("emptytiles.mbtiles"))
    db = new_database(path("vector.mbtiles"))
    db.execute("CREATE TABLE metadata (name TEXT, value TEXT)")
    db.execute("INSERT INTO metadata VALUES ('name', 'roads'), ('format', 'pbf')")
    db.execute("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB)")
    db.execute("INSERT INTO tiles VALUES (0, 0, 0, ?)", (gzip.compress(b"\x1a\x00", mtime=0),))
    db.commit()
    db.close()
    db = new_database(path("badcolumns.mbtiles"))
    db.execute("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, data BLOB)")
    db.execute("INSERT INTO tiles VALUES (2, 0, 3, x'00')")
    db.commit()
    db.close()
    db = new_database(path("notiles.mbtiles"))
    db.execute("CREATE TABLE metadata (name TEXT, value TEXT)")
    db.commit()
    db.close()
    with open(path("notsqlite.mbtiles"), "w") as out:
        out.write("This is not an SQLite database.\n" * 8)
    write_locus(path("locus.sqlitedb"), locus_tiles())
    write_locus(path("ends.sqlitedb"), {(17, 5, 7): flat_tile(colour(17, 5, 7), 8),
                                        (0, 0, 0): flat_tile(colour(0, 0, 0), 8)})
    write_locus(path("world.sqlitedb"), full_pyramid(salt=100))
    write_locus(path("empty.sqlitedb"), {})
    if not write_gdal(path("gdal.mbtiles")):
        sys.stderr.write("make_tiledb.py: gdal-bin is not installed, gdal.mbtiles not written\n")


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        for name, description in FILES.items():
            print("%-20s %s" % (name, description))
        return 0
    if len(argv) == 2 and not argv[1].startswith("-"):
        write_all(argv[1])
        return 0
    sys.stderr.write(__doc__)
    for name, description in FILES.items():
        sys.stderr.write("  %-20s %s\n" % (name, description))
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
