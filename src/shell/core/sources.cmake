target_sources(quorlen_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../Avvio.cpp ${CMAKE_CURRENT_LIST_DIR}/../Avvio.h
  ${CMAKE_CURRENT_LIST_DIR}/../MainForm.cpp ${CMAKE_CURRENT_LIST_DIR}/../MainForm.h
  ${CMAKE_CURRENT_LIST_DIR}/../FormePermanenti.cpp ${CMAKE_CURRENT_LIST_DIR}/../FormePermanenti.h
  ${CMAKE_CURRENT_LIST_DIR}/../TestiLocalizzati.cpp ${CMAKE_CURRENT_LIST_DIR}/../TestiLocalizzati.h
  ${CMAKE_CURRENT_LIST_DIR}/../ServiziAvvio.h
  ${CMAKE_CURRENT_LIST_DIR}/../StatoComandi.cpp ${CMAKE_CURRENT_LIST_DIR}/../StatoComandi.h)
target_link_libraries(quorlen_shell PUBLIC quorlen_agenda_testi quorlen_subjects)
