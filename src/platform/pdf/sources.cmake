pkg_check_modules(QUORLEN_POPPLER REQUIRED IMPORTED_TARGET poppler-cpp)
pkg_check_modules(QUORLEN_QPDF REQUIRED IMPORTED_TARGET libqpdf)
target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TestoPdf.cpp ${CMAKE_CURRENT_LIST_DIR}/TestoPdf.h
  ${CMAKE_CURRENT_LIST_DIR}/DocumentoPdf.cpp ${CMAKE_CURRENT_LIST_DIR}/DocumentoPdf.h
  ${CMAKE_CURRENT_LIST_DIR}/ImmaginePdf.cpp)
target_link_libraries(quorlen_platform PUBLIC PkgConfig::QUORLEN_POPPLER PkgConfig::QUORLEN_QPDF)
