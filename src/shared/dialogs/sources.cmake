# Form handlers and field actions, look-ups and record operations, common dialogs,
# panels, trees and ordered rows, agenda texts, subject search, text-program lists.
target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../ServiziAree.cpp ${CMAKE_CURRENT_LIST_DIR}/../ServiziAree.h
  ${CMAKE_CURRENT_LIST_DIR}/../LegamiCampi.cpp ${CMAKE_CURRENT_LIST_DIR}/../LegamiCampi.h
  ${CMAKE_CURRENT_LIST_DIR}/../GestoriForm.cpp ${CMAKE_CURRENT_LIST_DIR}/../GestoriForm.h
  ${CMAKE_CURRENT_LIST_DIR}/../AzioniCampo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../Pannelli.cpp ${CMAKE_CURRENT_LIST_DIR}/../Pannelli.h
  ${CMAKE_CURRENT_LIST_DIR}/../TestiAgenda.cpp ${CMAKE_CURRENT_LIST_DIR}/../TestiAgenda.h
  ${CMAKE_CURRENT_LIST_DIR}/../FiltroSoggetti.cpp ${CMAKE_CURRENT_LIST_DIR}/../FiltroSoggetti.h
  ${CMAKE_CURRENT_LIST_DIR}/../Alberi.cpp ${CMAKE_CURRENT_LIST_DIR}/../Alberi.h
  ${CMAKE_CURRENT_LIST_DIR}/../Ricerche.cpp ${CMAKE_CURRENT_LIST_DIR}/../Ricerche.h
  ${CMAKE_CURRENT_LIST_DIR}/../OperazioniRecord.cpp ${CMAKE_CURRENT_LIST_DIR}/../OperazioniRecord.h
  ${CMAKE_CURRENT_LIST_DIR}/../ElenchiVariabili.cpp ${CMAKE_CURRENT_LIST_DIR}/../ElenchiVariabili.h
  ${CMAKE_CURRENT_LIST_DIR}/../DialoghiComuni.cpp ${CMAKE_CURRENT_LIST_DIR}/../DialoghiComuni.h
  ${CMAKE_CURRENT_LIST_DIR}/../SelezioneConto.cpp ${CMAKE_CURRENT_LIST_DIR}/../SelezioneConto.h
  ${CMAKE_CURRENT_LIST_DIR}/../SelezioneDataBase.cpp ${CMAKE_CURRENT_LIST_DIR}/../SelezioneDataBase.h)
# The data grid, the page, the edit form and commands as named actions.
target_sources(quorlen_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../ModelloTabella.cpp ${CMAKE_CURRENT_LIST_DIR}/../ModelloTabella.h
  ${CMAKE_CURRENT_LIST_DIR}/../VistaGriglia.cpp ${CMAKE_CURRENT_LIST_DIR}/../VistaGriglia.h
  ${CMAKE_CURRENT_LIST_DIR}/../Pagina.cpp ${CMAKE_CURRENT_LIST_DIR}/../Pagina.h
  ${CMAKE_CURRENT_LIST_DIR}/../FormModifica.cpp ${CMAKE_CURRENT_LIST_DIR}/../FormModifica.h
  ${CMAKE_CURRENT_LIST_DIR}/../Comandi.cpp ${CMAKE_CURRENT_LIST_DIR}/../Comandi.h)
