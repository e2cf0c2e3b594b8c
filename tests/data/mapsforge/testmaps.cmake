# The Mapsforge test maps, made at build time into the build tree (VORDANTHIS_TEST_MAPS of the
# tests): every variant of make_map.py, and, where the map writer is installed
# (scripts/make-map.sh --check), "writer-NAME.map" from NAME.osm with the options of
# NAME.options. Tests that read them depend on the target vd_mapsforge_test_maps.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_mf_source "${PROJECT_SOURCE_DIR}/tests/data/mapsforge")
set(_mf_output "${PROJECT_BINARY_DIR}/tests/data/mapsforge")
set(_mf_stamp "${_mf_output}/generated.stamp")
add_custom_command(OUTPUT "${_mf_stamp}"
  COMMAND "${Python3_EXECUTABLE}" "${_mf_source}/make_map.py" --all "${_mf_output}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_mf_stamp}"
  DEPENDS "${_mf_source}/make_map.py"
  COMMENT "Generating the Mapsforge test maps"
  VERBATIM)
set(_mf_maps "${_mf_stamp}")

execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/make-map.sh" --check RESULT_VARIABLE _mf_writer)
if(_mf_writer EQUAL 0)
  file(GLOB _mf_options CONFIGURE_DEPENDS "${_mf_source}/*.options")
  foreach(_mf_option_file IN LISTS _mf_options)
    get_filename_component(_mf_name "${_mf_option_file}" NAME_WE)
    file(STRINGS "${_mf_option_file}" _mf_arguments REGEX "^[^#]")
    list(TRANSFORM _mf_arguments REPLACE "^tag-conf-file=" "tag-conf-file=${_mf_source}/")
    set(_mf_map "${_mf_output}/writer-${_mf_name}.map")
    add_custom_command(OUTPUT "${_mf_map}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${_mf_output}"
      COMMAND "${PROJECT_SOURCE_DIR}/scripts/make-map.sh" "${_mf_source}/${_mf_name}.osm" "${_mf_map}"
              ${_mf_arguments}
      DEPENDS "${_mf_source}/${_mf_name}.osm" "${_mf_option_file}" "${_mf_source}/tag-mapping.xml"
              "${PROJECT_SOURCE_DIR}/scripts/make-map.sh"
      COMMENT "Writing writer-${_mf_name}.map with the map writer"
      VERBATIM)
    list(APPEND _mf_maps "${_mf_map}")
  endforeach()
else()
  message(STATUS "Map writer not installed: its test maps are not made (their tests skip outside CI)")
endif()

add_custom_target(vd_mapsforge_test_maps ALL DEPENDS ${_mf_maps})

# vordanthis_use_test_maps(<test>...)
# Lets each test find the test maps through VORDANTHIS_TEST_MAPS (beside VORDANTHIS_TEST_DATA)
# and builds them before it.
function(vordanthis_use_test_maps)
  foreach(test IN LISTS ARGN)
    target_compile_definitions(${test} PRIVATE VORDANTHIS_TEST_MAPS="${PROJECT_BINARY_DIR}/tests/data/mapsforge")
    add_dependencies(${test} vd_mapsforge_test_maps)
  endforeach()
endfunction()
