# User rights, stored passwords and secrets, file and system routines.
target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Permessi.cpp ${CMAKE_CURRENT_LIST_DIR}/../Permessi.h
  ${CMAKE_CURRENT_LIST_DIR}/../Password.cpp ${CMAKE_CURRENT_LIST_DIR}/../Password.h
  ${CMAKE_CURRENT_LIST_DIR}/../FileSistema.cpp ${CMAKE_CURRENT_LIST_DIR}/../FileSistema.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../FileSistema.cpp PROPERTIES
  COMPILE_DEFINITIONS QUORLEN_VERSIONE_FILE="${PROJECT_VERSION}")
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(quorlen_shared PRIVATE PkgConfig::SODIUM)
