#!/usr/bin/env python3
"""Writes the Mapsforge map files of the map analysis tests and benchmarks: headers of several
versions with and without their optional fields, over sub-files at zoom levels 0-7, 8-11 and
12-21, and files the analysis must refuse. Made with make_map.py beside this script.

Usage:
  make_analysis_maps.py OUTDIR            writes every case as OUTDIR/NAME.map
  make_analysis_maps.py --sparse OUT SIZE writes a map whose header describes SIZE bytes and
                                          extends the file to SIZE bytes without writing them
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_map  # noqa: E402
from make_map import MapFile, SubFile  # noqa: E402

BBOX = (46.5, 10.25, 47.75, 12.5)
SUB_FILES = [(5, 0, 7), (10, 8, 11), (14, 12, 21)]
DATE = 1_600_000_000_000


def analysis_map(**changes) -> MapFile:
    map_file = MapFile(bbox=BBOX, sub_files=make_map.zoom_sub_files(*SUB_FILES), date=DATE, poi_tags=[],
                       way_tags=[])
    for name, value in changes.items():
        setattr(map_file, name, value)
    return map_file


FULL = dict(start_position=(47.0, 11.0), start_zoom=14, languages="de,en", comment="Alps in summer")

CASES = {
    "v3-plain": analysis_map(version=3),
    "v3-full": analysis_map(version=3, **FULL),
    "v4-plain": analysis_map(version=4),
    "v4-full": analysis_map(version=4, **FULL),
    "v5-plain": analysis_map(version=5),
    "v5-full": analysis_map(version=5, **FULL),
    "alps.summer": analysis_map(version=4, **FULL),
    "version-2": analysis_map(version=2, **FULL),
    "bad-magic": analysis_map(magic=b"mapsforge binary OSX"),
}


def write_sparse(path: str, size: int) -> None:
    data = analysis_map(version=4, **FULL, file_size=size).encode()
    with open(path, "wb") as out:
        out.write(data)
        out.truncate(size)


def main(argv) -> int:
    if len(argv) == 4 and argv[1] == "--sparse":
        write_sparse(argv[2], int(argv[3]))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, map_file in CASES.items():
        with open(os.path.join(argv[1], name + ".map"), "wb") as out:
            out.write(map_file.encode())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
