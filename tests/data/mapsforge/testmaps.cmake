# The Mapsforge test maps, made at build time into the build tree (VORDANTHIS_TEST_MAPS of the
# tests): every variant of make_map.py, "border.map" from make_border_map.py, and, where the map
# writer is installed (scripts/make-map.sh --check), "writer-NAME.map" from NAME.osm with the
# options of NAME.options, and "dense-town.map" with its "dense-town.osm" from scripts/make-dense-town.py.
# Tests that read them depend on the target vd_mapsforge_test_maps. Included by every test folder
# that uses them; the first one defines the maps.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_mf_source "${PROJECT_SOURCE_DIR}/tests/data/mapsforge")
set(_mf_output "${PROJECT_BINARY_DIR}/tests/data/mapsforge")
set(_mf_stamp "${_mf_output}/generated.stamp")
add_custom_command(OUTPUT "${_mf_stamp}"
  COMMAND "${Python3_EXECUTABLE}" "${_mf_source}/make_map.py" --all "${_mf_output}"
  COMMAND "${Python3_EXECUTABLE}" "${_mf_source}/make_border_map.py" "${_mf_output}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_mf_stamp}"
  DEPENDS "${_mf_source}/make_map.py" "${_mf_source}/make_border_map.py"
  COMMENT "Generating the Mapsforge test maps"
  VERBATIM)
set(_mf_maps "${_mf_stamp}")

# _vordanthis_writer_map(<osm> <map> <options...>): <map> from <osm> with the map writer, the
# options one "key=value" each (a tag-conf-file relative to this folder).
function(_vordanthis_writer_map osm map)
  set(arguments ${ARGN})
  list(TRANSFORM arguments REPLACE "^tag-conf-file=" "tag-conf-file=${_mf_source}/")
  set(mapping "${_mf_source}/tag-mapping.xml")
  foreach(argument IN LISTS arguments)
    if(argument MATCHES "^tag-conf-file=(.*)$")
      set(mapping "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  get_filename_component(name "${map}" NAME)
  add_custom_command(OUTPUT "${map}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_mf_output}"
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/make-map.sh" "${osm}" "${map}" ${arguments}
    DEPENDS "${osm}" "${mapping}" "${PROJECT_SOURCE_DIR}/scripts/make-map.sh"
    COMMENT "Writing ${name} with the map writer"
    VERBATIM)
endfunction()

execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/make-map.sh" --check RESULT_VARIABLE _mf_writer)
if(_mf_writer EQUAL 0)
  file(GLOB _mf_options CONFIGURE_DEPENDS "${_mf_source}/*.options")
  foreach(_mf_option_file IN LISTS _mf_options)
    get_filename_component(_mf_name "${_mf_option_file}" NAME_WE)
    file(STRINGS "${_mf_option_file}" _mf_arguments REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_mf_option_file}")
    _vordanthis_writer_map("${_mf_source}/${_mf_name}.osm" "${_mf_output}/writer-${_mf_name}.map" ${_mf_arguments})
    list(APPEND _mf_maps "${_mf_output}/writer-${_mf_name}.map")
  endforeach()

  # The dense town: scripts/make-dense-town.py writes its .osm (the same file on every run) and
  # names the writer's options; the writer turns it into dense-town.map.
  set(_mf_town_script "${PROJECT_SOURCE_DIR}/scripts/make-dense-town.py")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_mf_town_script}")
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${_mf_town_script}" --writer-options
    OUTPUT_VARIABLE _mf_town_options OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" _mf_town_options "${_mf_town_options}")
  add_custom_command(OUTPUT "${_mf_output}/dense-town.osm"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_mf_output}"
    COMMAND "${Python3_EXECUTABLE}" "${_mf_town_script}" "${_mf_output}/dense-town.osm"
    DEPENDS "${_mf_town_script}"
    COMMENT "Writing the dense town"
    VERBATIM)
  _vordanthis_writer_map("${_mf_output}/dense-town.osm" "${_mf_output}/dense-town.map" ${_mf_town_options})
  list(APPEND _mf_maps "${_mf_output}/dense-town.map")
else()
  message(STATUS "Map writer not installed: its test maps are not made (their tests skip outside CI)")
endif()

add_custom_target(vd_mapsforge_test_maps ALL DEPENDS ${_mf_maps})

# vordanthis_use_test_maps(<test>...)
# Lets each test find the test maps through VORDANTHIS_TEST_MAPS (beside VORDANTHIS_TEST_DATA)
# and builds them before it.
function(vordanthis_use_test_maps)
  foreach(test IN LISTS ARGN)
    target_compile_definitions(${test} PRIVATE VORDANTHIS_TEST_MAPS="tests/data/mapsforge")
    vordanthis_use_test_paths(${test})
    add_dependencies(${test} vd_mapsforge_test_maps)
  endforeach()
endfunction()
