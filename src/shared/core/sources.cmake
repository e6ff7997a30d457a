target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Messaggi.cpp ${CMAKE_CURRENT_LIST_DIR}/../Messaggi.h
  ${CMAKE_CURRENT_LIST_DIR}/../Globali.cpp ${CMAKE_CURRENT_LIST_DIR}/../Globali.h
  ${CMAKE_CURRENT_LIST_DIR}/../Installazione.cpp ${CMAKE_CURRENT_LIST_DIR}/../Installazione.h
  ${CMAKE_CURRENT_LIST_DIR}/../Date.cpp ${CMAKE_CURRENT_LIST_DIR}/../Date.h)
