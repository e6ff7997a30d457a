# Build helpers shared by every target of the tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(quorlen_options INTERFACE)
# Warnings are errors in Debug builds, where developers and CI build; a release
# build on a newer compiler with new warnings still builds. Options structs rely on
# their members' defaults, so a designated initializer may name only some fields.
target_compile_options(quorlen_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wno-unused-parameter -Wno-missing-field-initializers
  $<$<CONFIG:Debug>:-Werror>)
target_compile_definitions(quorlen_options INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)
target_include_directories(quorlen_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# Only tests and benchmarks read files of the source tree. Keeping its absolute
# path off the program's libraries lets two checkouts share compiled objects
# through ccache (with base_dir set above them).
add_library(quorlen_sorgenti INTERFACE)
target_compile_definitions(quorlen_sorgenti INTERFACE QUORLEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# quorlen_subdirs(a b ...): the folders of this level, each with its own
# CMakeLists.txt. A listed folder that is missing stops the configuration: the
# lists say what the tree holds, and a silent skip would hide a lost area.
function(quorlen_subdirs)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: the folder '${dir}' is listed but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# One GoogleTest program, registered in CTest. A PLATFORM test program links the
# platform's half of the test support only, so it cannot reach the program's code.
function(quorlen_test name)
  cmake_parse_arguments(T "PLATFORM" "LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_PLATFORM)
    set(supporto quorlen_testsupport_platform)
  else()
    set(supporto quorlen_testsupport)
  endif()
  target_link_libraries(${name} PRIVATE quorlen_options quorlen_sorgenti ${supporto} ${T_LIBS} GTest::gtest GTest::gmock)
  # Listed when CTest runs (not at build time): the engines a test runs on depend on
  # the QUORLEN_TEST_PG the test command exports.
  # LOCK names a resource the program's tests share with other programs' (the
  # demonstration user's server role, whose connection limit is the cluster's):
  # tests holding the same lock never run at the same time.
  if(T_LOCK)
    set(blocco RESOURCE_LOCK ${T_LOCK})
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${blocco}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

function(quorlen_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE quorlen_options quorlen_sorgenti ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()
