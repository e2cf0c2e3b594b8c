#!/usr/bin/env bash
# Makes the track files of other programs that the reader tests read, from
# gpx/gpsbabel_source.gpx, with gpsbabel (Debian package gpsbabel); the output is committed.
#   gpx/gpsbabel_gpx10.gpx    the same tour as GPX 1.0 (name, desc and time directly under gpx)
#   kml/gpsbabel_track.kml    the same tour as KML, one coordinate tuple per line
# Run from anywhere: tests/data/tracks/make_gpsbabel_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
# Writes the epoch instead of the present moment, so that the output does not change.
export GPSBABEL_FREEZE_TIME=y
gpsbabel -i gpx -f gpx/gpsbabel_source.gpx -o gpx,gpxver=1.0 -F gpx/gpsbabel_gpx10.gpx
gpsbabel -i gpx -f gpx/gpsbabel_source.gpx -o kml -F kml/gpsbabel_track.kml
