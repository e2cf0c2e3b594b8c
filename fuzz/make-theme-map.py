#!/usr/bin/env python3
"""Writes the C++ source of the map that the render-theme fuzz entry draws a tile of: the "basic"
test map of tests/data/mapsforge/make_map.py (a few streets of a town centre with every feature of
the format: named points of interest, streets, a lake with an island, a river, buildings), as the
bytes of the function themeFuzzMap() (themefuzzmap.h). Run by the build.

Usage: make-theme-map.py OUT.cpp"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The build leaves nothing in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "tests", "data", "mapsforge"))

import make_map  # noqa: E402


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    data = make_map.VARIANTS["basic"][0]().encode()
    rows = [", ".join("0x%02x" % byte for byte in data[i:i + 16]) for i in range(0, len(data), 16)]
    source = ("// Made by fuzz/make-theme-map.py from the \"basic\" test map of tests/data/mapsforge/make_map.py.\n"
              "#include \"themefuzzmap.h\"\n\n"
              "namespace {\n\n"
              "const unsigned char MAP[] = {\n    " + ",\n    ".join(rows) + "};\n\n"
              "} // namespace\n\n"
              "QByteArray themeFuzzMap()\n{\n"
              "    return QByteArray::fromRawData(reinterpret_cast<const char *>(MAP), int(sizeof MAP));\n}\n")
    temporary = argv[1] + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(source)
    os.replace(temporary, argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
