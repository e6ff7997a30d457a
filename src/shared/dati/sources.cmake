target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../AccessoDati.cpp ${CMAKE_CURRENT_LIST_DIR}/../AccessoDati.h)
