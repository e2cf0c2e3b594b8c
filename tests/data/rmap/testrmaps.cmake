# The RMap test maps, made at build time into the build tree by make_rmap.py with GDAL
# (gdal-bin, scripts/install-deps.sh): every map and broken variant as NAME.rmap, with
# NAME.json beside each map that opens and NAME.tif, its georeferenced source image. Tests
# that read them call vordanthis_use_test_rmaps, which gives them VORDANTHIS_TEST_RMAPS. Included by
# every test folder that uses them; the first one defines the maps.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(VORDANTHIS_GDAL_TRANSLATE gdal_translate)
find_program(VORDANTHIS_CS2CS cs2cs)
if(NOT VORDANTHIS_GDAL_TRANSLATE OR NOT VORDANTHIS_CS2CS)
  message(FATAL_ERROR "gdal_translate or cs2cs not found: install gdal-bin and proj-bin (scripts/install-deps.sh)")
endif()

set(VORDANTHIS_TEST_RMAPS_DIR "${PROJECT_BINARY_DIR}/tests/data/rmap" CACHE INTERNAL "The RMap test maps")
set(_rmap_script "${PROJECT_SOURCE_DIR}/tests/data/rmap/make_rmap.py")
set(_rmap_stamp "${VORDANTHIS_TEST_RMAPS_DIR}/generated.stamp")
add_custom_command(OUTPUT "${_rmap_stamp}"
  COMMAND "${Python3_EXECUTABLE}" "${_rmap_script}" "${VORDANTHIS_TEST_RMAPS_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_rmap_stamp}"
  DEPENDS "${_rmap_script}"
  COMMENT "Generating the RMap test maps"
  VERBATIM)
add_custom_target(vd_rmap_test_maps ALL DEPENDS "${_rmap_stamp}")

# vordanthis_use_test_rmaps(<test>...)
function(vordanthis_use_test_rmaps)
  foreach(test IN LISTS ARGN)
    target_compile_definitions(${test} PRIVATE VORDANTHIS_TEST_RMAPS="tests/data/rmap")
    vordanthis_use_test_paths(${test})
    add_dependencies(${test} vd_rmap_test_maps)
  endforeach()
endfunction()
