target_sources(quorlen_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Avvio.cpp ${CMAKE_CURRENT_LIST_DIR}/../Avvio.h)
