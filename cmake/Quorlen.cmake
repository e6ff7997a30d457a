# Build helpers shared by every target of the tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# lld where it is installed: every test program links the libraries whole, which
# takes the default linker up to two minutes a program and lld seconds.
find_program(QUORLEN_LLD ld.lld)
if(QUORLEN_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# QUORLEN_SANITIZERS: every target of the tree (the tools the build runs too) checked
# by AddressSanitizer and UndefinedBehaviorSanitizer, for a build folder of its own
# (make test-asan, CI). Undefined behaviour stops the program as an out-of-bounds
# access does, so each fails its test. -O1 keeps the suite's time near the optimised
# build's, and the reports need the lines only (-g1); the benchmarks, which would
# measure the checks, are left out.
option(QUORLEN_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUORLEN_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1 -gz)
  add_link_options(-fsanitize=address,undefined -gz)
  set(CMAKE_DISABLE_FIND_PACKAGE_benchmark TRUE)
endif()
# The optimised build's debug information is the line tables: enough for a crash's
# stack and a debugger to name functions and lines, at a fifth less compile time
# than full information. Every test program links the libraries whole: it is kept
# compressed (a third of the disk).
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
add_compile_options($<$<CONFIG:RelWithDebInfo>:-gz>)
add_link_options($<$<CONFIG:RelWithDebInfo>:-gz>)

add_library(quorlen_options INTERFACE)
# Warnings are errors in every configuration: the optimiser's analyses (-O2 and up)
# warn of what a Debug build cannot see. Options structs rely on their members'
# defaults, so a designated initializer may name only some fields.
target_compile_options(quorlen_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wno-unused-parameter -Wno-missing-field-initializers
  -Werror)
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
  cmake_parse_arguments(T "PLATFORM" "LOCK;COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # The tests' own code is built unoptimised, in every configuration: it is what the
  # compilers spend most of a build on (each test file instantiates GoogleTest's and
  # the fixtures' templates anew), and it only drives and reads the program, whose
  # libraries keep their configuration's optimisation (and, with the sanitizers,
  # their checks, which stay on the tests' code too).
  target_compile_options(${name} PRIVATE -O0)
  if(T_PLATFORM)
    set(supporto quorlen_testsupport_platform)
  else()
    set(supporto quorlen_testsupport)
  endif()
  target_link_libraries(${name} PRIVATE quorlen_options quorlen_sorgenti ${supporto} ${T_LIBS} GTest::gtest GTest::gmock)
  # Listed when CTest runs (not at build time): the engines a test runs on depend on
  # the QUORLEN_TEST_PG the test command exports.
  # COST puts a program's long tests at the head of a parallel run, so that they do
  # not start last and keep the run waiting alone (CTest knows no times in a fresh
  # build folder).
  if(T_COST)
    set(costo COST ${T_COST})
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${costo}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
  # LOCK names a resource the program's tests on the server share with other
  # programs' (the demonstration user's server role, one per cluster): each such test
  # takes one of the clusters tools/run-tests.sh starts, which CTest hands out, and
  # the test's main uses it (QUORLEN_TEST_PG_<id>). The same tests on SQLite share
  # nothing. The property is set once CTest has listed the tests, by a script it
  # reads after the list.
  if(T_LOCK)
    set(blocco ${CMAKE_CURRENT_BINARY_DIR}/${name}_blocco.cmake)
    file(WRITE ${blocco}
      "foreach(t IN LISTS ${name}_TESTS)\n"
      "  if(NOT t MATCHES \"/SQLite( |$)\")\n"
      "    set_tests_properties(\"\${t}\" PROPERTIES RESOURCE_GROUPS ${T_LOCK}:1)\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${blocco})
  endif()
endfunction()

# A window test program that starts the real program on the demonstration archive
# (tests/shell_primogiorno/Programma.cpp, the archive made by quorlen_archiviodemo on
# the factory system tables): its tests on the server each take one of the
# demonstration user's clusters.
function(quorlen_test_dallaccesso name)
  cmake_parse_arguments(T "" "COST" "SOURCES;LIBS" ${ARGN})
  set(avvio ${PROJECT_SOURCE_DIR}/tests/shell_primogiorno)
  if(T_COST)
    set(costo COST ${T_COST})
  endif()
  quorlen_test(${name} LOCK utente_dimostrativo ${costo}
               SOURCES ${T_SOURCES} ${avvio}/Programma.cpp ${avvio}/Programma.h
               LIBS quorlen_shell ${T_LIBS})
  target_include_directories(${name} PRIVATE ${avvio})
  target_compile_definitions(${name} PRIVATE
    QUORLEN_SISTEMA_FABBRICA="${CMAKE_BINARY_DIR}/sistema"
    QUORLEN_ARCHIVIODEMO="$<TARGET_FILE:quorlen_archiviodemo>")
  add_dependencies(${name} quorlen_archiviodemo)
  if(TARGET pacchetti)
    add_dependencies(${name} sistema pacchetti)
  endif()
endfunction()

function(quorlen_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  # Built by `benchmarks` (make bench, in Release) only: the other builds' programs
  # and tests do not need them.
  add_executable(${name} EXCLUDE_FROM_ALL ${B_SOURCES})
  target_link_libraries(${name} PRIVATE quorlen_options quorlen_sorgenti ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()
