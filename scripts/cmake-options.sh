# What the scripts hand to both builds (scripts/build.sh, scripts/test-sanitize.sh), sourced from
# the project's root: ccache's settings, and the CMake options as cmake arguments in the array
# OPTIONS. Compiler warnings are errors unless the environment says VORDANTHIS_WERROR=OFF: the
# project builds without a warning on Debian 12's compiler, and a local build, ./test.sh and CI
# (.ci/run) then compile the same commands, so that ccache serves each with the objects of the
# others (in another checkout too). An option the environment leaves unset otherwise keeps its
# value in the build folder.

# ccache reuses objects across checkouts in other folders (a fresh clone for CI).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# What ccache needs to cache the tests' precompiled header and the objects compiled with it; its
# inode cache keeps the hashes of the files it has read (the precompiled header, about 100 MB,
# is hashed once instead of once a test).
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
export CCACHE_INODECACHE=${CCACHE_INODECACHE:-1}

OPTIONS=("-DVORDANTHIS_WERROR=${VORDANTHIS_WERROR:-ON}")
for option in VORDANTHIS_BUILD_BENCH VORDANTHIS_UNITY_BATCH_SIZE VORDANTHIS_LIBRARY_TYPE VORDANTHIS_SKIP_SANITIZE_TESTS; do
  if [ -n "${!option:-}" ]; then
    OPTIONS+=("-D$option=${!option}")
  fi
done
