#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# ccache's settings, and options from the environment (VORDANTHIS_WERROR=ON makes warnings
# errors, ...).
source scripts/cmake-options.sh
# Configure every time: subsystem folders join the build when their CMakeLists.txt appears.
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" "${OPTIONS[@]}" >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${OPTIONS[@]}"
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}"
