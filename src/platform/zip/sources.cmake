pkg_check_modules(QUORLEN_LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_sources(quorlen_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Zip.cpp ${CMAKE_CURRENT_LIST_DIR}/Zip.h)
target_link_libraries(quorlen_platform PUBLIC PkgConfig::QUORLEN_LIBZIP)
