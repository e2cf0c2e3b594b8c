#!/usr/bin/env bash
# Regenerates the golden tiles of the built-in render theme (the PNGs beside this script) from
# the current theme: run it on purpose after a change of the theme, the dense town or the
# renderer, look at every tile, and commit them. The test never writes them by itself.
#
#   tests/data/mapsforge/golden/regenerate.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target tst_osmarendertheme vd_mapsforge_test_maps
rm -f "$here"/*.actual.png
VORDANTHIS_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/tests/osmarender/tst_osmarendertheme" goldenTiles
