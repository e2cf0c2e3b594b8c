#!/usr/bin/env bash
# Builds the tests labelled "sanitize" and the libraries they link with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, and runs them as test.sh runs the tests:
# inside one virtual X server, each test with its own temporary HOME (tests/run-with-home.sh).
# JOBS limits the parallel build jobs (default: every processor), and TEST_JOBS the tests run at
# once (default: twice JOBS: some of these tests wait on a fake server or a timer, and few open
# windows; on two processors the run then keeps both busy).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize}
JOBS=${JOBS:-$(nproc)}
TEST_JOBS=${TEST_JOBS:-$((2 * JOBS))}
# ccache's settings, and options from the environment (VORDANTHIS_WERROR=ON makes warnings
# errors, ...).
source scripts/cmake-options.sh
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" "${OPTIONS[@]}" >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${OPTIONS[@]}" -DVORDANTHIS_SANITIZE=ON -DVORDANTHIS_BUILD_BENCH=OFF
fi
cmake --build "$BUILD_DIR" --target vordanthis_sanitize_tests --parallel "$JOBS"
cd "$BUILD_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_QUICK_BACKEND
# -noreset: Xvfb otherwise resets whenever its last client leaves and refuses the
# connections made meanwhile, which fails a test starting just then.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --output-on-failure -j"$TEST_JOBS" -L sanitize "$@"
