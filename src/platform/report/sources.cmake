target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Documento.cpp ${CMAKE_CURRENT_LIST_DIR}/Documento.h
  ${CMAKE_CURRENT_LIST_DIR}/Report.cpp ${CMAKE_CURRENT_LIST_DIR}/Report.h
  ${CMAKE_CURRENT_LIST_DIR}/Uscite.cpp ${CMAKE_CURRENT_LIST_DIR}/Uscite.h
  ${CMAKE_CURRENT_LIST_DIR}/Rtf.cpp)
