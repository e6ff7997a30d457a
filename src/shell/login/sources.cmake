# The login logic of the main window.
target_sources(quorlen_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../Login.cpp ${CMAKE_CURRENT_LIST_DIR}/../Login.h)
target_link_libraries(quorlen_shell PUBLIC quorlen_archive)
