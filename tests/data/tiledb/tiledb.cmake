# The SQLite tile databases of the tile provider tests, made at build time into the build tree
# (VORDANTHIS_TEST_TILEDB of the tests) by make_tiledb.py; "gdal.mbtiles" only where gdal-bin is
# installed. Tests that read them depend on the target vd_tiledb_fixtures.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_tiledb_source "${PROJECT_SOURCE_DIR}/tests/data/tiledb")
set(_tiledb_output "${PROJECT_BINARY_DIR}/tests/data/tiledb")
set(_tiledb_stamp "${_tiledb_output}/generated.stamp")
add_custom_command(OUTPUT "${_tiledb_stamp}"
  COMMAND "${Python3_EXECUTABLE}" "${_tiledb_source}/make_tiledb.py" "${_tiledb_output}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_tiledb_stamp}"
  DEPENDS "${_tiledb_source}/make_tiledb.py"
  COMMENT "Generating the SQLite tile databases of the tests"
  VERBATIM)
add_custom_target(vd_tiledb_fixtures ALL DEPENDS "${_tiledb_stamp}")

# vordanthis_use_tiledb_fixtures(<target>...)
# Lets each test or benchmark find the tile databases through VORDANTHIS_TEST_TILEDB and builds
# them before it.
function(vordanthis_use_tiledb_fixtures)
  foreach(target IN LISTS ARGN)
    target_compile_definitions(${target} PRIVATE VORDANTHIS_TEST_TILEDB="tests/data/tiledb")
    vordanthis_use_test_paths(${target})
    add_dependencies(${target} vd_tiledb_fixtures)
  endforeach()
endfunction()
