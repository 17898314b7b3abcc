# mfplay: plays a metafile through the VDI into a window, a PNG, an SVG or a PDF.
# gemkit_mfplay holds everything but main() (the fuzz target and tests use it).
add_library(gemkit_mfplay STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/play_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/fitted.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/like_generated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfplay/mfplay_options.cpp)
target_include_directories(gemkit_mfplay PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(gemkit_mfplay PUBLIC gemkit_formats gemkit_bindings gemkit_headers gemkit_vdi gemkit_screen gemkit_metafile gemkit_gen gemkit_dos gemkit_xform)

add_executable(mfplay ${CMAKE_CURRENT_LIST_DIR}/mfplay/main.cpp)
target_link_libraries(mfplay PRIVATE gemkit_mfplay)
set_target_properties(mfplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_static_cxx_runtime(mfplay)
gemkit_manual(mfplay PROGRAM mfplay)

# The README's picture of the example as PNG and as SVG: `cmake --build build
# --target mfplay_screenshots` makes it again in docs/images; the test
# makes it in the build folder.
set(mfplay_screenshot_args
  -DPROGRAM=$<TARGET_FILE:mfplay> -DPICTURE=${CMAKE_SOURCE_DIR}/examples/EASEL.GEM
  -P ${CMAKE_CURRENT_LIST_DIR}/mfplay/screenshots.cmake)
add_custom_target(mfplay_screenshots
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_SOURCE_DIR}/docs/images ${mfplay_screenshot_args}
  DEPENDS mfplay
  COMMENT "mfplay: the README's picture of EASEL.GEM as PNG and as SVG")
if(NOT GEMKIT_FUZZ)
  add_test(NAME mfplay.screenshots
    COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR}/screenshots ${mfplay_screenshot_args})
endif()
