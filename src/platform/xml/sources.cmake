pkg_check_modules(QUORLEN_LIBXML REQUIRED IMPORTED_TARGET libxml-2.0 libxslt)
target_sources(quorlen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Documento.cpp ${CMAKE_CURRENT_LIST_DIR}/Documento.h
  ${CMAKE_CURRENT_LIST_DIR}/ErroreXml.h ${CMAKE_CURRENT_LIST_DIR}/Libxml.h
  ${CMAKE_CURRENT_LIST_DIR}/Schema.cpp ${CMAKE_CURRENT_LIST_DIR}/Schema.h
  ${CMAKE_CURRENT_LIST_DIR}/FoglioStile.cpp ${CMAKE_CURRENT_LIST_DIR}/FoglioStile.h)
target_link_libraries(quorlen_platform PUBLIC PkgConfig::QUORLEN_LIBXML)

# The e-invoice schemas, catalog and style sheets reach the built system folder
# (build/sistema/fatturapa) as plain copies, whether or not the system-folder tool
# runs; the tool may copy the same files again.
file(GLOB quorlen_fatturapa_dati CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/system/fatturapa/*)
set(quorlen_fatturapa_copie)
foreach(sorgente IN LISTS quorlen_fatturapa_dati)
  get_filename_component(nome ${sorgente} NAME)
  set(copia ${CMAKE_BINARY_DIR}/sistema/fatturapa/${nome})
  add_custom_command(OUTPUT ${copia}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sorgente} ${copia}
    DEPENDS ${sorgente} VERBATIM)
  list(APPEND quorlen_fatturapa_copie ${copia})
endforeach()
add_custom_target(quorlen_sistema_fatturapa ALL DEPENDS ${quorlen_fatturapa_copie})
add_dependencies(quorlen_platform quorlen_sistema_fatturapa)
