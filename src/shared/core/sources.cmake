target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Messaggi.cpp ${CMAKE_CURRENT_LIST_DIR}/../Messaggi.h)
