target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Numeri.cpp ${CMAKE_CURRENT_LIST_DIR}/../Numeri.h
  ${CMAKE_CURRENT_LIST_DIR}/../Controlli.cpp ${CMAKE_CURRENT_LIST_DIR}/../Controlli.h
  ${CMAKE_CURRENT_LIST_DIR}/../ValoreImmobile.cpp ${CMAKE_CURRENT_LIST_DIR}/../ValoreImmobile.h)
