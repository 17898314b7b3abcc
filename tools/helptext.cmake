# gemkit_helptext: a program's --help text from its manual page's synopsis,
# options and exit status, at build time (gemkit_manual, cmake/manual_page.cmake).
if(NOT CMAKE_CROSSCOMPILING)  # else the native build's (web/cross.cmake)
  add_executable(gemkit_helptext ${CMAKE_CURRENT_LIST_DIR}/helptext/helptext.cpp)
endif()
