# The CMake options the scripts hand to both builds (scripts/build.sh, scripts/test-sanitize.sh),
# as cmake arguments in the array OPTIONS. Compiler warnings are errors unless the environment
# says VORDANTHIS_WERROR=OFF: the project builds without a warning on Debian 12's compiler, and
# a local build, ./test.sh and CI (.ci/run) then compile the same commands, so that ccache serves
# each with the objects of the others (in another checkout too). An option the environment
# leaves unset otherwise keeps its value in the build folder.
OPTIONS=("-DVORDANTHIS_WERROR=${VORDANTHIS_WERROR:-ON}")
for option in VORDANTHIS_BUILD_BENCH VORDANTHIS_UNITY_BATCH_SIZE VORDANTHIS_SKIP_SANITIZE_TESTS; do
  if [ -n "${!option:-}" ]; then
    OPTIONS+=("-D$option=${!option}")
  fi
done
