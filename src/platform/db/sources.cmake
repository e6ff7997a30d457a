# Sessions, datasets and queries over SQLite (local archives, system folder) and
# PostgreSQL (server mode). SQLite's own API is used where QtSql would cost too much.
if(NOT TARGET PkgConfig::SQLITE3)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET GLOBAL sqlite3)
endif()
target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Definizioni.h ${CMAKE_CURRENT_LIST_DIR}/Definizioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialect.h ${CMAKE_CURRENT_LIST_DIR}/Dialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Session.h ${CMAKE_CURRENT_LIST_DIR}/Session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Table.h ${CMAKE_CURRENT_LIST_DIR}/Table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Query.h ${CMAKE_CURRENT_LIST_DIR}/Query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Interno.h)
target_link_libraries(quorlen_platform PUBLIC PkgConfig::SQLITE3)
