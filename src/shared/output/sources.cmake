target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Griglie.cpp ${CMAKE_CURRENT_LIST_DIR}/../Griglie.h
  ${CMAKE_CURRENT_LIST_DIR}/../FoglioCalcolo.cpp ${CMAKE_CURRENT_LIST_DIR}/../FoglioCalcolo.h
  ${CMAKE_CURRENT_LIST_DIR}/../TestoReport.cpp ${CMAKE_CURRENT_LIST_DIR}/../TestoReport.h
  ${CMAKE_CURRENT_LIST_DIR}/../ImmaginiPdf.cpp ${CMAKE_CURRENT_LIST_DIR}/../ImmaginiPdf.h)
