# Helpers shared by every subsystem folder and by the tests.

set(VORDANTHIS_WARNINGS -Wall -Wextra)
# How many sources of a library one unity batch compiles (vordanthis_add_library); 0 puts a whole
# library into one, which shows every name two of its sources share.
set(VORDANTHIS_UNITY_BATCH_SIZE 16 CACHE STRING "Sources of a library compiled as one unit")
set(VORDANTHIS_LIBRARY_TYPE SHARED CACHE STRING "Kind of the project's libraries: SHARED or STATIC")
option(VORDANTHIS_SKIP_SANITIZE_TESTS
  "Leave the tests labelled sanitize out of this build (CI builds and runs them in its sanitizer build)" OFF)
# Whether this build leaves the tests labelled sanitize to the sanitizer build (which never does).
if(VORDANTHIS_SKIP_SANITIZE_TESTS AND NOT VORDANTHIS_SANITIZE)
  set(VORDANTHIS_LEAVES_SANITIZE_TESTS ON)
else()
  set(VORDANTHIS_LEAVES_SANITIZE_TESTS OFF)
endif()

# vordanthis_add_library(<name> <sources...>)
# A library of a subsystem folder; include paths are the project root, so headers are included
# as "folder/file.h".
#
# The libraries are shared (VORDANTHIS_LIBRARY_TYPE): each of the several hundred test programs
# then links in a fraction of a second and holds only its own code, instead of a copy of every
# library it uses. Their objects are compiled exactly as for static libraries (position
# independent either way, no export macro), so ccache serves either kind.
#
# The library's sources are compiled in batches (a unity build): each batch is one translation
# unit that includes several sources, so the Qt headers they share are parsed once a batch
# instead of once a file, which makes a cold build several times faster. Names local to a source
# (anonymous namespaces, static functions, file constants, macros) must therefore be unique in
# their library. Sources the build generates (text tables, resources) are compiled alone. The
# batches are made by vordanthis_make_unity_batches once every library has all its sources; a
# library whose sources cannot share a batch sets its property VORDANTHIS_UNITY_BUILD to OFF.
function(vordanthis_add_library name)
  add_library(${name} ${VORDANTHIS_LIBRARY_TYPE} ${ARGN})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "" VORDANTHIS_UNITY_BUILD ON)
  set_property(GLOBAL APPEND PROPERTY VORDANTHIS_UNITY_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${VORDANTHIS_WARNINGS})
  # Line tables only in the scripts' build (RelWithDebInfo): stack traces and profiles keep their
  # functions, files and lines, and the optimised libraries compile faster than with full debug
  # information. A Debug build keeps all of it.
  target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-g1>")
endfunction()

# The options of the fuzz targets (fuzz/) and of the copies of the libraries they fuzz: with clang,
# libFuzzer's coverage and the sanitizers, undefined behaviour ending the run as a crash the
# fuzzer keeps; with another compiler none beyond the build's own.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VORDANTHIS_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
else()
  set(VORDANTHIS_FUZZ_FLAGS "")
endif()

# vordanthis_add_fuzz_copy(<library> <links...>)
# <library>_fuzz, a second library of the sources <library> has so far, for the fuzz targets
# (fuzz/), linking <links> publicly (the copies of the engine's stages link each other's copies,
# so that a fuzz target holds one copy of each class): with clang instrumented for libFuzzer
# and the sanitizers, with another compiler compiled as the rest of the build (in the sanitizer
# build with the sanitizers), so that the fuzz targets link and replay their seeds in the
# builds CI runs as well (vordanthis_fuzz_only).
function(vordanthis_add_fuzz_copy library)
  get_target_property(sources ${library} SOURCES)
  vordanthis_add_library(${library}_fuzz ${sources})
  target_compile_options(${library}_fuzz PRIVATE ${VORDANTHIS_FUZZ_FLAGS})
  target_link_libraries(${library}_fuzz PUBLIC ${ARGN})
  vordanthis_fuzz_only(${library}_fuzz)
endfunction()

# vordanthis_fuzz_only(<targets...>)
# Targets only the fuzz targets and the replays of their seeds need: their tests are labelled
# sanitize, so a build that leaves those to the sanitizer build (VORDANTHIS_SKIP_SANITIZE_TESTS)
# builds them on request only.
function(vordanthis_fuzz_only)
  if(VORDANTHIS_LEAVES_SANITIZE_TESTS)
    set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# vordanthis_open_on_first_use(<target> <definition> <link file> <include folders...>)
# The target opens a library on its first use instead of linking it (platform/dynamic/
# lazylibrary.h): the macro <definition> names the library's shared object, the versioned
# file that the development link <link file> points to and the loader knows it by.
function(vordanthis_open_on_first_use target definition library)
  if(IS_SYMLINK "${library}")
    file(READ_SYMLINK "${library}" library)
  endif()
  get_filename_component(library "${library}" NAME)
  target_compile_definitions(${target} PRIVATE ${definition}="${library}")
  target_include_directories(${target} PRIVATE ${ARGN})
  target_link_libraries(${target} PRIVATE vd_platform_dynamic)
endfunction()

# vordanthis_add_test(<name> [SANITIZE] [KEYBOARD] SOURCES <files...> LIBS <libraries...>)
# A Qt Test executable run by CTest with its own temporary HOME. SANITIZE labels it "sanitize"
# and adds it to the target vordanthis_sanitize_tests, which the sanitizer run builds and runs.
#
# KEYBOARD marks a test that types into its windows: the tests share one virtual display,
# whose keyboard focus only one window holds, so such tests take the lock "keyboard" and never
# run at the same time.
#
# A resource file (".qrc") among the sources is compiled once for all tests that list it
# (vordanthis_resources).
function(vordanthis_add_test name)
  cmake_parse_arguments(T "SANITIZE;KEYBOARD" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  set(sources "")
  set(resources "")
  foreach(source IN LISTS T_SOURCES)
    if(source MATCHES "\\.qrc$")
      vordanthis_resources(library ${source})
      list(APPEND resources ${library})
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  add_executable(${name} ${sources})
  vordanthis_test_moc(${name} ${sources})
  if(T_SANITIZE AND VORDANTHIS_LEAVES_SANITIZE_TESTS)
    # Built on request only, and not run by CTest: the sanitizer build runs it.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_link_libraries(${name} PRIVATE Qt5::Test ${resources} ${T_LIBS})
  vordanthis_use_test_paths(${name})
  if(VORDANTHIS_SANITIZE AND VORDANTHIS_GL_DRIVER)
    # Mesa's driver stays loaded to the end, so the leak check sees its blocks as reachable
    # (tests/support/keepgldriverloaded.cpp, compiled once for all tests).
    if(NOT TARGET vd_keepgldriverloaded)
      add_library(vd_keepgldriverloaded OBJECT ${PROJECT_SOURCE_DIR}/tests/support/keepgldriverloaded.cpp)
      target_compile_definitions(vd_keepgldriverloaded PRIVATE VORDANTHIS_GL_DRIVER="${VORDANTHIS_GL_DRIVER}")
      target_link_libraries(vd_keepgldriverloaded INTERFACE ${CMAKE_DL_LIBS})
    endif()
    target_link_libraries(${name} PRIVATE vd_keepgldriverloaded)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/tests)
  vordanthis_test_compile_options(${name})
  vordanthis_test_precompiled_header()
  target_precompile_headers(${name} REUSE_FROM vd_test_pch)
  # The fixtures of tests/data, relative to the source tree (tests/support/testpaths.h).
  target_compile_definitions(${name} PRIVATE VORDANTHIS_TEST_DATA="tests/data")
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/run-with-home.sh $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_KEYBOARD)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK keyboard)
  endif()
  if(T_SANITIZE)
    vordanthis_sanitize_test(${name} ${name})
  else()
    vordanthis_sanitizer_environment(${name})
  endif()
endfunction()

# vordanthis_test_compile_options(<target>)
# In the scripts' build (RelWithDebInfo) a test's own code is compiled without optimisation and
# with line tables only, which nearly halves its compile time; the code it tests, in the
# libraries, is built as the program is.
function(vordanthis_test_compile_options target)
  target_compile_options(${target} PRIVATE ${VORDANTHIS_WARNINGS} "$<$<CONFIG:RelWithDebInfo>:-O0;-g1>")
endfunction()

# vordanthis_test_precompiled_header()
# The headers every test reads through <QTest> (Qt Test's core, QtCore's classes, the standard
# library: about 98,000 of the 100,000 to 140,000 lines a test source comes to), precompiled once
# a build in the target vd_test_pch and included first in every test source (REUSE_FROM). This
# halves the time a test source compiles. The list is what <QTest> includes before its parts for
# Qt Gui, Widgets and Network, which depend on the Qt modules a test links (QT_GUI_LIB, ...): none
# of these headers looks at those macros, so one header serves every test; a test compiled with
# options that would make it unusable fails with -Winvalid-pch. Only headers in angle brackets, so
# that the precompiled header of any checkout is the same to ccache.
function(vordanthis_test_precompiled_header)
  if(TARGET vd_test_pch)
    return()
  endif()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/tests/vd_test_pch.cpp CONTENT "// The precompiled header of the tests (vordanthis_test_precompiled_header).\n")
  add_library(vd_test_pch OBJECT ${PROJECT_BINARY_DIR}/tests/vd_test_pch.cpp)
  set_target_properties(vd_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(vd_test_pch PRIVATE Qt5::Test)
  vordanthis_test_compile_options(vd_test_pch)
  target_precompile_headers(vd_test_pch PRIVATE
    <QtTest/qttestglobal.h> <QtTest/qtestcase.h> <QtTest/qtestdata.h> <QtTest/qbenchmark.h>
    <QtCore/qbitarray.h> <QtCore/qbytearray.h> <QtCore/qstring.h> <QtCore/qstringlist.h>
    <QtCore/qcborcommon.h> <QtCore/qdatetime.h> <QtCore/qabstractitemmodel.h> <QtCore/qobject.h>
    <QtCore/qvariant.h> <QtCore/qurl.h> <QtCore/quuid.h> <QtCore/qpoint.h> <QtCore/qsize.h>
    <QtCore/qrect.h> <memory>)
endfunction()

# vordanthis_test_moc(<target> <sources...>)
# Runs moc on a test's own sources in place of AUTOMOC: a test source includes its "<name>.moc",
# and the headers among the sources that declare meta-objects are compiled together in one file,
# as AUTOMOC does. moc reads the headers through the test's own include folders, Qt's among them,
# with the test's definitions, as AUTOMOC does without the compiler's predefined macros
# (AUTOMOC_COMPILER_PREDEFINES OFF): it registers the argument and property types that Qt's
# headers declare as meta types (QGeoCoordinate, ...) only when it reads them. AUTOMOC's own
# step took half a second a test, minutes of a two-core build for all the tests.
#
# Which sources need moc is read when CMake runs: a source that needs none yet is a configure
# dependency, so that one which gains a meta-object (Q_OBJECT in a test's helper header) gets
# its moc run at the next build, however it is started. One that needs moc keeps its rule
# whatever it later holds (moc writes an empty file for a source without a meta-object).
function(vordanthis_test_moc target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  # Never empty for a test: it has the project's folders, and its data folder's definition.
  # moc's own output folder is left out of what it reads: a source includes its "<name>.moc",
  # and moc finding the one it wrote last time would list its output among its inputs.
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" dir_pattern "${dir}")
  set(includes "-I$<JOIN:$<FILTER:$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>>,EXCLUDE,^${dir_pattern}$>,;-I>")
  set(definitions "-D$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,;-D>")
  set(generated "")
  set(header_mocs "")
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(base ${source} NAME_WE)
    file(STRINGS ${path} lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|^#include \"${base}\\.moc\"")
    if(NOT lines)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
      continue()
    endif()
    if(source MATCHES "\\.h$")
      set(output ${dir}/moc_${base}.cpp)
      list(APPEND header_mocs "#include \"moc_${base}.cpp\"")
    elseif(lines MATCHES "#include \"${base}\\.moc\"")
      set(output ${dir}/${base}.moc)
    else()
      message(FATAL_ERROR "${path} declares a meta-object but does not include \"${base}.moc\"")
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND Qt5::moc "${includes}" "${definitions}" --output-dep-file --dep-file-path ${output}.d -o ${output} ${path}
      DEPENDS ${path} Qt5::moc
      DEPFILE ${output}.d
      COMMENT "Running moc on ${source}"
      COMMAND_EXPAND_LISTS
      VERBATIM)
    list(APPEND generated ${output})
  endforeach()
  if(NOT generated)
    return()
  endif()
  set_source_files_properties(${generated} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PRIVATE ${dir})
  if(header_mocs)
    list(JOIN header_mocs "\n" includes)
    file(GENERATE OUTPUT ${dir}/mocs.cpp CONTENT "${includes}\n")
    target_sources(${target} PRIVATE ${dir}/mocs.cpp)
  endif()
endfunction()

# vordanthis_use_test_paths(<target>...)
# Links the library vd_testpaths (tests/support/testpaths.h, made on first use): it alone knows
# where the source and build trees lie, so that the compile commands of the tests and benchmarks
# name their fixtures relative to them (VORDANTHIS_TEST_DATA="tests/data", ...) and ccache can
# serve a checkout in another folder with the objects of this one.
function(vordanthis_use_test_paths)
  if(NOT TARGET vd_testpaths)
    set(source ${PROJECT_BINARY_DIR}/tests/support/testpaths.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/tests/support/testpaths.cpp.in ${source} @ONLY)
    add_library(vd_testpaths STATIC ${PROJECT_SOURCE_DIR}/tests/support/testpaths.h ${source})
    set_target_properties(vd_testpaths PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_include_directories(vd_testpaths PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(vd_testpaths PRIVATE ${VORDANTHIS_WARNINGS})
    target_link_libraries(vd_testpaths PUBLIC Qt5::Core)
  endif()
  foreach(target IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE vd_testpaths)
  endforeach()
endfunction()

# vordanthis_sanitize_test(<test> <targets...>)
# Labels a CTest test "sanitize" and adds the targets it runs to vordanthis_sanitize_tests: the
# sanitizer run builds them and runs the test. For tests that are not a vordanthis_add_test
# executable (a script driving a program of ours, for example).
function(vordanthis_sanitize_test name)
  set_property(TEST ${name} APPEND PROPERTY LABELS sanitize)
  add_dependencies(vordanthis_sanitize_tests ${ARGN})
  vordanthis_sanitizer_environment(${name})
  if(VORDANTHIS_LEAVES_SANITIZE_TESTS)
    # Not run here (its program may not be built): the sanitizer build runs it.
    set_tests_properties(${name} PROPERTIES DISABLED ON)
  endif()
endfunction()

# vordanthis_sanitizer_environment(<test>)
# In a sanitizer build, the options of the sanitizers for the test: leak checks with the
# suppressions of Debian's libraries, and a stack trace where undefined behaviour ends it.
function(vordanthis_sanitizer_environment name)
  if(VORDANTHIS_SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
endfunction()

# vordanthis_resources(<variable> <qrc file>)
# The object library holding the compiled resource file, made on first use, in <variable>: a
# resource file that several programs list is compiled once. Linking it adds its object file, so
# the resources register at start-up as if the file were a source of the program. The folder of
# the resource file makes it first (qml/CMakeLists.txt for the user interface).
# The QML and JavaScript files of the resource file are also compiled ahead of time by Qt's
# cache generator: the engine then takes their byte code from the program instead of compiling
# them at every start. The sources stay in the resources (readable as files, and the compiled
# units are checked against them), so nothing that reads or loads them changes.
function(vordanthis_resources variable qrc)
  get_filename_component(qrc "${qrc}" ABSOLUTE)
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${qrc}")
  string(MAKE_C_IDENTIFIER "${relative}" id)
  set(library vd_resources_${id})
  if(NOT TARGET ${library})
    vordanthis_qml_cache(compiled "${qrc}" ${id})
    if(compiled)
      # The loader made by qmlcachegen takes the resource file's name (Q_INIT_RESOURCE(<name>)
      # registers both) and initialises the resources themselves under <name>_sources.
      get_filename_component(name "${qrc}" NAME_WE)
      get_target_property(rcc Qt5::rcc IMPORTED_LOCATION)
      execute_process(COMMAND "${rcc}" -list "${qrc}" OUTPUT_VARIABLE listed)
      string(REGEX REPLACE "[\r\n]+" ";" listed "${listed}")
      set(resources "${CMAKE_CURRENT_BINARY_DIR}/${id}_qmlcache/qrc_${name}_sources.cpp")
      add_custom_command(OUTPUT "${resources}"
        COMMAND "${rcc}" --name ${name}_sources --output ${resources} ${qrc}
        DEPENDS "${qrc}" ${listed} VERBATIM)
      add_library(${library} OBJECT ${resources} ${compiled})
      set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      target_link_libraries(${library} PRIVATE Qt5::Core Qt5::Qml)
    else()
      add_library(${library} OBJECT ${qrc})
      set_target_properties(${library} PROPERTIES AUTORCC ON AUTOMOC OFF AUTOUIC OFF)
      target_link_libraries(${library} PRIVATE Qt5::Core)
    endif()
  endif()
  set(${variable} ${library} PARENT_SCOPE)
endfunction()

# vordanthis_qml_cache(<variable> <qrc file> <id>)
# The sources made by qmlcachegen for the QML and JavaScript files of the resource file (one
# per file, and the loader that hands them to the engine by their qrc: address and registers
# the resources, compiled by rcc under the name <qrc name>_sources), in <variable>; empty when
# the resource file holds none. The resource file is read when CMake configures.
function(vordanthis_qml_cache variable qrc id)
  set(${variable} "" PARENT_SCOPE)
  get_target_property(rcc Qt5::rcc IMPORTED_LOCATION)
  get_filename_component(qt_bin "${rcc}" DIRECTORY)
  find_program(VORDANTHIS_QMLCACHEGEN qmlcachegen HINTS "${qt_bin}" NO_DEFAULT_PATH)
  if(NOT VORDANTHIS_QMLCACHEGEN)
    message(FATAL_ERROR "qmlcachegen not found beside ${rcc} (Debian: qtdeclarative5-dev-tools)")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${qrc}")
  execute_process(COMMAND "${rcc}" -list "${qrc}" OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rcc cannot list ${qrc}")
  endif()
  string(REGEX REPLACE "[\r\n]+" ";" listed "${listed}")
  get_filename_component(qrc_dir "${qrc}" DIRECTORY)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${id}_qmlcache")
  set(outputs)
  foreach(file IN LISTS listed)
    if(NOT file MATCHES "\\.(qml|js|mjs)$")
      continue()
    endif()
    file(RELATIVE_PATH name "${qrc_dir}" "${file}")
    string(MAKE_C_IDENTIFIER "${name}" name)
    set(output "${out_dir}/${name}.cpp")
    add_custom_command(OUTPUT "${output}"
      COMMAND "${VORDANTHIS_QMLCACHEGEN}" --resource=${qrc} ${file} -o ${output}
      DEPENDS "${file}" "${qrc}" VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  if(NOT outputs)
    return()
  endif()
  # qmlcachegen makes the loader when its output is named qmlcache_loader.cpp.
  get_filename_component(name "${qrc}" NAME_WE)
  set(loader "${out_dir}/qmlcache_loader.cpp")
  add_custom_command(OUTPUT "${loader}"
    COMMAND "${VORDANTHIS_QMLCACHEGEN}" --resource-file-mapping=${qrc}=${out_dir}/${name}_sources.qrc ${qrc}
      -o ${loader}
    DEPENDS "${qrc}" VERBATIM)
  set(${variable} ${outputs} "${loader}" PARENT_SCOPE)
endfunction()

# vordanthis_build_tool(<target>)
# A program that runs during the build (a generator): in a sanitizer build it is built without
# the sanitizers, so that generating stays as fast as in every other build.
function(vordanthis_build_tool name)
  if(VORDANTHIS_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
    target_link_options(${name} PRIVATE -fno-sanitize=all)
  endif()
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

# vordanthis_make_unity_batches()
# Puts the sources of each unity library into batches of VORDANTHIS_UNITY_BATCH_SIZE (0: one
# batch for the whole library, 1: none). A batch is a file in the build folder that includes its
# sources by their path in the source tree ("tracks/track.cpp", found through the library's
# include path); the sources themselves are then no longer compiled alone. CMake's own unity
# build writes absolute paths into its batch files, so a checkout in another folder would find
# none of them in ccache's direct mode and would run the preprocessor on every batch of every
# build; and each source's __FILE__ would name the checkout. Generated sources (text tables,
# glyph tables, resources, their moc files) are compiled alone: they are large, and some include
# their own moc file, which a batch would include twice. Called at the end of the root
# CMakeLists.txt, when every library has all its sources (a folder may add some with
# target_sources after vordanthis_add_library).
#
# A batched source is marked header-only in its folder, which every library of that folder sees:
# the sources of all libraries are therefore chosen before the first batch is written, so that a
# second library of the same sources (an instrumented copy for fuzzing) gets batches of its own
# instead of none.
function(vordanthis_make_unity_batches)
  if(VORDANTHIS_UNITY_BATCH_SIZE EQUAL 1)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY VORDANTHIS_UNITY_LIBRARIES)
  set(batched "")
  foreach(library IN LISTS libraries)
    get_target_property(unity ${library} VORDANTHIS_UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    get_target_property(sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    set(chosen "")
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
      string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" in_source)
      if(NOT path MATCHES "\\.(cpp|cc|cxx)$" OR in_build EQUAL 0 OR NOT in_source EQUAL 0)
        continue()
      endif()
      get_source_file_property(alone "${path}" TARGET_DIRECTORY ${library} HEADER_FILE_ONLY)
      if(NOT alone)
        list(APPEND chosen "${path}")
      endif()
    endforeach()
    set_target_properties(${library} PROPERTIES VORDANTHIS_UNITY_SOURCES "${chosen}")
    list(APPEND batched ${library})
  endforeach()
  foreach(library IN LISTS batched)
    get_target_property(sources ${library} VORDANTHIS_UNITY_SOURCES)
    get_target_property(binary_dir ${library} BINARY_DIR)
    set(batch "")
    set(batches 0)
    foreach(path IN LISTS sources)
      list(APPEND batch "${path}")
      list(LENGTH batch size)
      if(size EQUAL VORDANTHIS_UNITY_BATCH_SIZE)
        vordanthis_write_unity_batch(${library} ${binary_dir}/${library}_unity/unity_${batches}.cpp ${batch})
        math(EXPR batches "${batches} + 1")
        set(batch "")
      endif()
    endforeach()
    if(batch)
      vordanthis_write_unity_batch(${library} ${binary_dir}/${library}_unity/unity_${batches}.cpp ${batch})
    endif()
  endforeach()
endfunction()

# vordanthis_write_unity_batch(<library> <batch file> <sources...>)
function(vordanthis_write_unity_batch library file)
  set(content "// One translation unit of ${library}, made by vordanthis_make_unity_batches.\n")
  foreach(path IN LISTS ARGN)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
    string(APPEND content "#include \"${relative}\"\n")
  endforeach()
  # Written at generation, and only when its content changes.
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${library} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${file} TARGET_DIRECTORY ${library} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
  target_sources(${library} PRIVATE ${file})
endfunction()
