# rscview: lists a GEM resource file or draws one of its trees.
# gemkit_rscview holds everything but main() (the listing and the drawing of
# a tree), which mfbatch uses too.
add_library(gemkit_rscview STATIC
  ${CMAKE_CURRENT_LIST_DIR}/rscview/rsc_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rscview/menu_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rscview/draw_tree.cpp)
target_include_directories(gemkit_rscview PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(gemkit_rscview PUBLIC gemkit_aes gemkit_rsc gemkit_bindings gemkit_vdi gemkit_screen gemkit_dos)

add_executable(rscview ${CMAKE_CURRENT_LIST_DIR}/rscview/main.cpp)
target_link_libraries(rscview PRIVATE gemkit_rscview gemkit_formats)
set_target_properties(rscview PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_manual(rscview PROGRAM rscview)

# The README's pictures, drawn from the example resource file:
# `cmake --build build --target rscview_screenshots` makes them again in
# docs/images; the test makes them in the build folder.
set(rscview_album ${CMAKE_BINARY_DIR}/examples/ALBUM.RSC)
gemkit_compile_resource(rscview_album_rsc SOURCE ${CMAKE_SOURCE_DIR}/examples/ALBUM.rsd OUTPUT ${rscview_album})
set(rscview_screenshot_args
  -DPROGRAM=$<TARGET_FILE:rscview> -DRESOURCE=${rscview_album}
  -P ${CMAKE_CURRENT_LIST_DIR}/rscview/screenshots.cmake)
add_custom_target(rscview_screenshots
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_SOURCE_DIR}/docs/images ${rscview_screenshot_args}
  DEPENDS rscview rscview_album_rsc
  COMMENT "rscview: the README's pictures of examples/ALBUM.rsd")
if(NOT GEMKIT_FUZZ)
  add_test(NAME rscview.screenshots
    COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR}/screenshots ${rscview_screenshot_args})
endif()
