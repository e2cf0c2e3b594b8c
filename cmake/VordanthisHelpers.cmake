# Helpers shared by every subsystem folder and by the tests.

set(VORDANTHIS_WARNINGS -Wall -Wextra)

# vordanthis_add_library(<name> <sources...>)
# One static library per subsystem folder; include paths are the project root,
# so headers are included as "folder/file.h".
function(vordanthis_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${VORDANTHIS_WARNINGS})
endfunction()

# vordanthis_add_test(<name> SOURCES <files...> LIBS <libraries...>)
# A Qt Test executable run by CTest with its own temporary HOME.
function(vordanthis_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${VORDANTHIS_WARNINGS})
  target_compile_definitions(${name} PRIVATE VORDANTHIS_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/run-with-home.sh $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# vordanthis_add_subdirectories(<folders...>)
# Adds each folder (relative to the current source folder) that has a CMakeLists.txt; a
# folder takes part in the build once it has one.
function(vordanthis_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# vordanthis_add_child_subdirectories()
# Adds every child folder of the current source folder that has a CMakeLists.txt, by name.
function(vordanthis_add_child_subdirectories)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  vordanthis_add_subdirectories(${children})
endfunction()
