# mfplay: plays a metafile through the VDI into a window or a PNG.
# mfplay_core holds everything but main() (the fuzz target and tests use it).
add_library(mfplay_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/fitted.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/like_generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/options.cpp)
target_include_directories(mfplay_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(mfplay_core PUBLIC gem_vdi gem_headers runtime_vdi runtime_screen gemkit_common xlib)

add_executable(mfplay ${CMAKE_CURRENT_LIST_DIR}/mfplay/main.cpp)
target_link_libraries(mfplay PRIVATE mfplay_core)
set_target_properties(mfplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
