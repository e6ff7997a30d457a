pkg_check_modules(QUORLEN_XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(QUORLEN_SHEET_LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(QUORLEN_SHEET_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Formato.h
  ${CMAKE_CURRENT_LIST_DIR}/LibroXlsx.cpp ${CMAKE_CURRENT_LIST_DIR}/LibroXlsx.h
  ${CMAKE_CURRENT_LIST_DIR}/CartellaXlsx.cpp ${CMAKE_CURRENT_LIST_DIR}/CartellaXlsx.h)
target_link_libraries(quorlen_platform PUBLIC PkgConfig::QUORLEN_XLSXWRITER PkgConfig::QUORLEN_SHEET_LIBZIP PkgConfig::QUORLEN_SHEET_LIBXML2)
