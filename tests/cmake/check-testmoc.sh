#!/bin/sh
# Checks the tests' moc step (vordanthis_test_moc): a small project (tests/data/cmake/testmoc)
# is configured and built; then its helper header gains a meta-object, and a plain build, with
# no configure run asked for, must build and link it, and moc must have read Qt's headers: it
# registers the signal's argument type QGeoCoordinate, which they declare as a meta type. Last,
# the source that includes its own "main.moc" is changed: its moc runs again, and the build
# must not take the file moc writes for one that moc reads. The project lies in a folder whose
# name holds characters that regular expressions read as operators, as "c++" does.
# Usage: check-testmoc.sh <helpers file> <project> <cmake> <generator> <c++ compiler>
set -eu
helpers=$1
project=$2
cmake=$3
generator=$4
compiler=$5
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
work="$top/c++"
mkdir "$work"
cp -R "$project" "$work/source"
"$cmake" -S "$work/source" -B "$work/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  -DVORDANTHIS_HELPERS="$helpers" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
"$cmake" --build "$work/build"
"$work/build/testmoc"
# A later modification time than the first build's files on any file system.
sleep 1
cp "$work/source/helper-qobject.h" "$work/source/helper.h"
"$cmake" --build "$work/build"
"$work/build/testmoc"
moc="$work/build/testmoc_moc/moc_helper.cpp"
if ! grep -q 'qRegisterMetaType< QGeoCoordinate >' "$moc"; then
  echo "moc did not register QGeoCoordinate: it did not read Qt's headers ($moc)"
  exit 1
fi
sleep 1
echo "// changed" >>"$work/source/main.cpp"
"$cmake" --build "$work/build"
"$work/build/testmoc"
echo "helper built with its meta-object after a plain build, the source rebuilt after a change"
