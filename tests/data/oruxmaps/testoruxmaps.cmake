# The Oruxmaps test maps, made at build time into the build tree by make_oruxmaps.py with GDAL
# (gdal-bin, scripts/install-deps.sh): one map folder per case (CASE/NAME.xml, NAME.db), with
# CASE.json beside it telling what a reader must find, the layer images in sources/ and every
# calibration file in seeds/. Tests that read them call vordanthis_use_test_oruxmaps, which gives
# them VORDANTHIS_TEST_ORUXMAPS. Included by every test folder that uses them; the first one
# defines the maps.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(VORDANTHIS_GDAL_TRANSLATE gdal_translate)
find_program(VORDANTHIS_GDALTRANSFORM gdaltransform)
if(NOT VORDANTHIS_GDAL_TRANSLATE OR NOT VORDANTHIS_GDALTRANSFORM)
  message(FATAL_ERROR "gdal_translate or gdaltransform not found: install gdal-bin (scripts/install-deps.sh)")
endif()

set(VORDANTHIS_TEST_ORUXMAPS_DIR "${PROJECT_BINARY_DIR}/tests/data/oruxmaps" CACHE INTERNAL "The Oruxmaps test maps")
set(_oruxmaps_script "${PROJECT_SOURCE_DIR}/tests/data/oruxmaps/make_oruxmaps.py")
set(_oruxmaps_stamp "${VORDANTHIS_TEST_ORUXMAPS_DIR}/generated.stamp")
add_custom_command(OUTPUT "${_oruxmaps_stamp}"
  COMMAND "${Python3_EXECUTABLE}" "${_oruxmaps_script}" "${VORDANTHIS_TEST_ORUXMAPS_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_oruxmaps_stamp}"
  DEPENDS "${_oruxmaps_script}" "${PROJECT_SOURCE_DIR}/tests/data/rmap/make_rmap.py"
  COMMENT "Generating the Oruxmaps test maps"
  VERBATIM)
add_custom_target(vd_oruxmaps_test_maps ALL DEPENDS "${_oruxmaps_stamp}")

# vordanthis_use_test_oruxmaps(<test>...)
function(vordanthis_use_test_oruxmaps)
  foreach(test IN LISTS ARGN)
    target_compile_definitions(${test} PRIVATE VORDANTHIS_TEST_ORUXMAPS="tests/data/oruxmaps")
    vordanthis_use_test_paths(${test})
    add_dependencies(${test} vd_oruxmaps_test_maps)
  endforeach()
endfunction()
