# The CMake options the environment sets (CI does, see .ci/run), as cmake arguments in the
# array OPTIONS; an option the environment leaves unset keeps its value in the build folder.
# Sourced by scripts/build.sh and scripts/test-sanitize.sh, so that both builds get them.
OPTIONS=()
for option in VORDANTHIS_WERROR VORDANTHIS_PRECOMPILE_HEADERS VORDANTHIS_BUILD_BENCH; do
  if [ -n "${!option:-}" ]; then
    OPTIONS+=("-D$option=${!option}")
  fi
done
