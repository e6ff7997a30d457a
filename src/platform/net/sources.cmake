pkg_check_modules(QUORLEN_LIBCURL REQUIRED IMPORTED_TARGET libcurl)
target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Rete.h ${CMAKE_CURRENT_LIST_DIR}/Curl.cpp ${CMAKE_CURRENT_LIST_DIR}/Curl.h
  ${CMAKE_CURRENT_LIST_DIR}/Mail.cpp ${CMAKE_CURRENT_LIST_DIR}/Mail.h
  ${CMAKE_CURRENT_LIST_DIR}/Http.cpp ${CMAKE_CURRENT_LIST_DIR}/Http.h)
target_link_libraries(quorlen_platform PUBLIC PkgConfig::QUORLEN_LIBCURL)
