target_sources(quorlen_subjects PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegoleCodiceFiscale.cpp ${CMAKE_CURRENT_LIST_DIR}/RegoleCodiceFiscale.h
  ${CMAKE_CURRENT_LIST_DIR}/LuoghiNascita.cpp ${CMAKE_CURRENT_LIST_DIR}/LuoghiNascita.h
  ${CMAKE_CURRENT_LIST_DIR}/CodiceFiscale.cpp ${CMAKE_CURRENT_LIST_DIR}/CodiceFiscale.h
  ${CMAKE_CURRENT_LIST_DIR}/CodiceFiscaleForm.cpp ${CMAKE_CURRENT_LIST_DIR}/CodiceFiscaleForm.h)
