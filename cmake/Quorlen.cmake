# Build helpers shared by every target of the tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(quorlen_options INTERFACE)
target_compile_options(quorlen_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter
  $<$<CONFIG:Debug>:-Werror=return-type -Werror=uninitialized>)
target_compile_definitions(quorlen_options INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER
  QUORLEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_include_directories(quorlen_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# quorlen_area(NAME <lib> FRAGMENTS a b ...) : one static library whose sources
# are listed in <dir>/<fragment>/sources.cmake (or <dir>/<fragment>.cmake), so that
# several people can work on one library without touching the same list.
# QUORLEN_ESCLUDI: folders or fragments left out of a developer's build while
# someone else is halfway through them.
set(QUORLEN_ESCLUDI "" CACHE STRING "Folders and fragments to leave out of this build")

function(quorlen_subdirs)
  foreach(dir IN LISTS ARGN)
    if(dir IN_LIST QUORLEN_ESCLUDI)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

function(quorlen_fragments target)
  foreach(fragment IN LISTS ARGN)
    if(fragment IN_LIST QUORLEN_ESCLUDI)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${fragment}/sources.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${fragment}/sources.cmake)
    elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${fragment}.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${fragment}.cmake)
    endif()
  endforeach()
endfunction()

# One GoogleTest program, registered in CTest.
function(quorlen_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE quorlen_options quorlen_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  # Listed when CTest runs (not at build time): the engines a test runs on depend on
  # the QUORLEN_TEST_PG the test command exports.
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

function(quorlen_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE quorlen_options ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()
