target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CanaleMessaggi.cpp ${CMAKE_CURRENT_LIST_DIR}/CanaleMessaggi.h)
