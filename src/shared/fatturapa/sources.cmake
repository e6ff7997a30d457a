target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../FatturaPAFile.cpp ${CMAKE_CURRENT_LIST_DIR}/../FatturaPAFile.h)
