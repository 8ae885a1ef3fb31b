# Project-wide helpers: warnings, tests and fuzz targets.
include_guard(GLOBAL)

# Windows builds: a Unix path as the Windows program sees it under Wine (drive Z:).
function(orbalin_native_path out path)
  if(WIN32)
    string(REPLACE "/" "\\\\" p "${path}")
    set(${out} "Z:${p}" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()

orbalin_native_path(ORBALIN_TEST_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
orbalin_native_path(ORBALIN_TEST_OUTPUT_DIR "${PROJECT_BINARY_DIR}/test-output")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/test-output")

# Puts the ODBC stand-in's DLL into a folder of programs that load it (named after it),
# copied again whenever the stand-in is built anew: a copy made when a program is linked
# would stay old while only the stand-in changes.
function(orbalin_odbc_standin_beside folder)
  set(copy ${folder}/odbc32.dll)
  file(RELATIVE_PATH name ${PROJECT_BINARY_DIR} ${folder})
  string(MAKE_C_IDENTIFIER "odbc_standin_in_${name}" target)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:odbc_standin> ${copy}
    DEPENDS odbc_standin VERBATIM)
  add_custom_target(${target} DEPENDS ${copy})
  foreach(program ${ARGN})
    add_dependencies(${program} ${target})
  endforeach()
endfunction()

function(orbalin_warnings target)
  # -Winvalid-pch: a shared precompiled header that a target cannot use is said, not
  # silently parsed again.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
                                           $<$<BOOL:${WIN32}>:-Winvalid-pch>)
endfunction()

# Windows targets parse the platform headers (and tests GoogleTest's) once per build
# instead of once per source file: they are most of what every source file of theirs
# compiles. The switches that shape those headers are set for the whole target, since a
# source file can no longer set them before its first include. Call once GoogleTest's
# targets exist.
function(orbalin_precompiled_headers)
  if(NOT WIN32)
    return()
  endif()
  set(windows <windows.h> <commctrl.h> <ole2.h> <oleauto.h>
              <algorithm> <functional> <memory> <string> <unordered_map> <vector>)
  foreach(pch orbalin_pch orbalin_test_pch)
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_compile_definitions(${pch} PRIVATE NOMINMAX OEMRESOURCE)
    orbalin_warnings(${pch})
  endforeach()
  target_precompile_headers(orbalin_pch PRIVATE ${windows})
  # GoogleTest only: no test uses GoogleMock, whose headers would make the precompiled
  # header a fifth larger, and loading it is a good part of each test source's compile.
  target_link_libraries(orbalin_test_pch PRIVATE gtest)
  target_precompile_headers(orbalin_test_pch PRIVATE ${windows} <gtest/gtest.h>)
endfunction()

# Sources of the Windows builds compiled on their own, outside the batches of their
# target (see the top level): each defines a file-local name that another source of
# its target defines too, which one compiler run would take as one name. Call in the
# folder that makes the target.
function(orbalin_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The targets made in a folder and its subfolders, into the variable named.
function(orbalin_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    orbalin_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Settles the batches of the targets of a folder and its subfolders, at the end of
# the top level:
# - static libraries are not batched: a program links only the objects of a library
#   it needs, and a batch would bring in the rest of its batch as well, with the DLLs
#   and static objects those use (a test program would need the Notes client's DLL);
# - a source including <windowsx.h> is compiled on its own as well: the header's
#   macros (SubclassWindow, IsMaximized, ...) would rename calls in the sources after
#   it in its batch;
# - GCC's -Wsubobject-linkage, which spares types of the file being compiled but not
#   those of the files it includes, would take every test fixture of a batch (a
#   class in an anonymous namespace, the base of its tests) for one of a header.
function(orbalin_unity_batches dir)
  orbalin_targets_below(${dir} targets)
  foreach(target ${targets})
    get_target_property(unity ${target} UNITY_BUILD)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
    endif()
    if(NOT unity OR type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    set_property(TARGET ${target} PROPERTY UNITY_BUILD_CODE_BEFORE_INCLUDE
      "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"")
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<windowsx\\.h>")
      if(includes)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

function(orbalin_windows_headers target)
  if(WIN32)
    target_compile_definitions(${target} PRIVATE NOMINMAX OEMRESOURCE)
    target_precompile_headers(${target} REUSE_FROM orbalin_pch)
  endif()
endfunction()

# Tests run where they can: natively, or in the x86_64 Windows build through the
# cross-compiling emulator (wine64). The i686 build only compiles and links them.
#   orbalin_test(NAME n SOURCES ... [LIBS ...] [LABELS ...] [WINDOWS_GUI] [THEMED])
# THEMED runs a window test with Wine's visual styles off, and once more as
# n_themed with its built-in theme on. uxtheme reads the style from the
# prefix's HKCU when a process starts, so each run gets a prefix of that style
# (scripts/wine-env.sh) and the shared prefix stays as every other test sees it.
function(orbalin_test)
  cmake_parse_arguments(T "WINDOWS_GUI;THEMED" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  orbalin_warnings(${T_NAME})
  if(WIN32)
    target_compile_definitions(${T_NAME} PRIVATE NOMINMAX OEMRESOURCE)
    target_precompile_headers(${T_NAME} REUSE_FROM orbalin_test_pch)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orbalin_gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    ORBALIN_TEST_SOURCE_DIR="${ORBALIN_TEST_SOURCE_DIR}"
    ORBALIN_TEST_OUTPUT_DIR="${ORBALIN_TEST_OUTPUT_DIR}")
  if(ORBALIN_RUN_TESTS)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(labels ${T_LABELS})
    if(T_WINDOWS_GUI)
      list(APPEND labels gui)
      # Window tests share one X display and capture the screen: one at a time.
      set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK display)
    endif()
    if(labels)
      set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels}")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
    if(T_THEMED)
      set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT ORBALIN_WINE_THEME=off)
      add_test(NAME ${T_NAME}_themed COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${T_NAME}_themed PROPERTIES
        ENVIRONMENT ORBALIN_WINE_THEME=light LABELS "${labels}" RESOURCE_LOCK display TIMEOUT 600)
    endif()
  endif()
endfunction()

# The fuzz targets' coverage instrumentation goes into the libraries of a folder
# (the portable libraries they exercise), not into the unit tests or GoogleTest,
# which it would only make slower to compile.
function(orbalin_fuzz_coverage dir)
  if(NOT ORBALIN_FUZZ)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# Coverage-guided fuzz targets: native clang builds only. CI runs each for a
# bounded time over the seed corpus directory given.
#   orbalin_fuzz(NAME n SOURCES ... [LIBS ...] [CORPUS dir] [SECONDS s])
function(orbalin_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ORBALIN_FUZZ)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 30)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048
           ${work} ${F_CORPUS})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 900)
endfunction()
