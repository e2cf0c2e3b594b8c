#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Let ccache reuse objects across checkouts in other folders (a fresh clone for CI).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# What ccache needs to cache the tests' precompiled header and the objects compiled with it; its
# inode cache keeps the hashes of the files it has read (the precompiled header, about 100 MB,
# is hashed once instead of once a test).
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
export CCACHE_INODECACHE=${CCACHE_INODECACHE:-1}
# Options from the environment (VORDANTHIS_WERROR=ON makes warnings errors, ...).
source scripts/cmake-options.sh
# Configure every time: subsystem folders join the build when their CMakeLists.txt appears.
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" "${OPTIONS[@]}" >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${OPTIONS[@]}"
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}"
