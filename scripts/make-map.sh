#!/usr/bin/env bash
# Turns an OSM XML file into a Mapsforge .map file with Debian's osmosis and the map writer of
# libmapsforge-java (see scripts/install-deps.sh).
#
#   scripts/make-map.sh IN.osm OUT.map [writer options...]   e.g. bbox=48.2,16.36,48.22,16.38
#   scripts/make-map.sh --check                               exit 0 when the writer is installed
#
# Debian's osmosis does not load the writer by itself, so its class-world launcher runs here with
# a configuration of our own: Debian's osmosis configuration plus the writer and the libraries it
# needs. The writer registers its task (--mapfile-writer) itself; no -plugin option is given.
# OUT.map is written under a temporary name and renamed when the writer succeeded.
set -euo pipefail

JAVA_DIR=/usr/share/java
OSMOSIS_CONF=/etc/osmosis/plexus.conf
WRITER_JARS=(mapsforge-map-writer mapsforge-core guava trove4j jts-core)

have_writer() {
  command -v java >/dev/null 2>&1 || return 1
  [ -f "$OSMOSIS_CONF" ] && [ -f "$JAVA_DIR/plexus-classworlds.jar" ] || return 1
  local jar
  for jar in "${WRITER_JARS[@]}"; do
    [ -f "$JAVA_DIR/$jar.jar" ] || return 1
  done
}

if [ "${1:-}" = "--check" ]; then
  have_writer
  exit
fi

if [ $# -lt 2 ]; then
  echo "usage: $0 IN.osm OUT.map [writer options...] | --check" >&2
  exit 2
fi
if ! have_writer; then
  echo "$0: the map writer is not installed (osmosis, libmapsforge-java, a Java runtime)" >&2
  exit 3
fi

input=$1
output=$2
shift 2
[ -f "$input" ] || { echo "$0: no such file: $input" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/make-map.XXXXXX")
trap 'rm -rf "$work"' EXIT

conf="$work/classworlds.conf"
cp "$OSMOSIS_CONF" "$conf"
for jar in "${WRITER_JARS[@]}"; do
  echo "load $JAVA_DIR/$jar.jar" >>"$conf"
done

partial="$output.partial"
rm -f "$partial"
java -Xmx1g -cp "$JAVA_DIR/plexus-classworlds.jar" \
  -Dapp.home=/usr/share/osmosis \
  -Dclassworlds.conf="$conf" \
  -Dlog4j.configuration=file:/etc/osmosis/log4j.properties \
  org.codehaus.classworlds.Launcher -q \
  --read-xml file="$input" \
  --mapfile-writer file="$partial" "$@"
[ -s "$partial" ] || { echo "$0: the writer made no map" >&2; exit 1; }
mv -f "$partial" "$output"
