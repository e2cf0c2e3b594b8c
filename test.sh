#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest inside one virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/build.sh
# No cycle between the libraries, no link or include from a lower layer to a higher one.
python3 ./scripts/check-library-graph.py build
cd build
# Mesa's OpenGL under Xvfb: Qt Quick renders exactly as on a desktop.
export QT_QPA_PLATFORM=xcb
unset QT_QUICK_BACKEND
# -noreset: Xvfb otherwise resets whenever its last client leaves and refuses the
# connections made meanwhile, which fails a test starting just then.
# As many tests at once as processors: the QML page tests open windows on the one display, and
# with more at once, another window took the keyboard focus while a test typed.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --output-on-failure -j"$(nproc)" -E '^bench_' "$@"
