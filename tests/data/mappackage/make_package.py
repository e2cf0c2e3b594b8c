#!/usr/bin/env python3
"""Writes a small map package for trying the installation in the running program.

Usage:
  make_package.py OUT.vpkg

The package holds two SQLite tile maps (the tile databases of the tile provider tests, made by
../tiledb/make_tiledb.py) in the map folder "Package demo", a render theme, an elevation file
named by pattern, the map position (47.25, 11.5 at zoom 3) and a closing message.
"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))

THEME = """<?xml version="1.0" encoding="UTF-8"?>
<rendertheme xmlns="http://mapsforge.org/renderTheme" version="5" map-background="#f8f4f0">
</rendertheme>
"""


def manifest():
    return {
        "maps": [
            {"name": "Demo tiles", "file": "demo.mbtiles", "folder": "Package demo",
             "uniqueId": "demo-tiles", "load_in_layer": 0},
            {"name": "Demo tiles (second)", "file": "second.mbtiles", "folder": "Package demo",
             "uniqueId": "demo-second", "load_in_layer": -1},
        ],
        "styles": [{"file": "demo.xml", "uniqueId": "demo-style", "load_in_layer": -1}],
        "elevationdata": ["*.hgt"],
        "commands": [
            {"command": "mapposition", "lat": 47.25, "lon": 11.5, "zoom": 3},
            {"command": "postimportmessage", "title": {"default": "Package demo"},
             "message": {"default": "The demo maps are installed."}},
        ],
    }


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as tiles:
        subprocess.run([sys.executable, os.path.join(HERE, "..", "tiledb", "make_tiledb.py"), tiles], check=True,
                       stdout=subprocess.DEVNULL)
        with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_STORED) as package:
            package.writestr("manifest.json", json.dumps(manifest(), indent=2))
            package.write(os.path.join(tiles, "tiles.mbtiles"), "demo.mbtiles")
            package.write(os.path.join(tiles, "tiles.mbtiles"), "second.mbtiles")
            package.writestr("demo.xml", THEME)
            package.writestr("N47E011.hgt", b"\0" * 1024)


if __name__ == "__main__":
    main()
