# The system font: the VGA console fonts of console-setup-linux (8x8, 8x14,
# 8x16) with GEM's symbols drawn over codes 1 to 8, and GEM's small 6x6 font
# made from them, turned into C++ at build time and compiled into
# gemkit_fonts, which the VDI links.
set(GEMKIT_CONSOLE_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Where the Lat15-VGA console fonts are")
if(NOT CMAKE_CROSSCOMPILING)  # else the native build's (web/cross.cmake)
  add_executable(gemkit_fontgen ${CMAKE_CURRENT_LIST_DIR}/fonts/fontgen.cpp)
  target_include_directories(gemkit_fontgen PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(gemkit_fontgen PRIVATE ZLIB::ZLIB)
endif()

set(gemkit_font_inputs "")
foreach(size 8 14 16)
  set(font_file "${GEMKIT_CONSOLE_FONT_DIR}/Lat15-VGA${size}.psf.gz")
  if(EXISTS "${font_file}")
    list(APPEND gemkit_font_inputs "${font_file}")
  else()
    message(WARNING "System font ${font_file} not found (package console-setup-linux): text in font 1 will not be drawn")
  endif()
endforeach()

set(gemkit_fonts_source "${CMAKE_BINARY_DIR}/generated/system_fonts.cpp")
add_custom_command(
  OUTPUT "${gemkit_fonts_source}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND gemkit_fontgen "${gemkit_fonts_source}" ${gemkit_font_inputs}
  DEPENDS gemkit_fontgen ${gemkit_font_inputs}
  COMMENT "Embedding the system font"
  VERBATIM)
add_library(gemkit_fonts STATIC "${gemkit_fonts_source}")
target_include_directories(gemkit_fonts PUBLIC ${CMAKE_SOURCE_DIR})
