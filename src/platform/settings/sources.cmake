target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Registro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Registro.h
  ${CMAKE_CURRENT_LIST_DIR}/ImpostazioniInstallazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImpostazioniInstallazione.h)
