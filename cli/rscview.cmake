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
target_link_libraries(rscview PRIVATE gemkit_rscview gemkit_metafile gemkit_img)
set_target_properties(rscview PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_manual(rscview PROGRAM rscview)

# The README's pictures of the later desktop's resource:
# `cmake --build build --target rscview_screenshots` makes them again in
# docs/images.
set(rscview_desktop ${GEMKIT_SAMPLES_DIR}/resources/DESKTOP.RSC)
add_custom_target(rscview_screenshots
  COMMAND rscview --tree 13 -o ${CMAKE_SOURCE_DIR}/docs/images/rscview-desktop-preferences.png ${rscview_desktop}
  COMMAND rscview --tree 0 --menu 1 -o ${CMAKE_SOURCE_DIR}/docs/images/rscview-desktop-menu.png ${rscview_desktop}
  COMMAND rscview --tree 8 -o ${CMAKE_SOURCE_DIR}/docs/images/rscview-desktop-install-application.png ${rscview_desktop}
  DEPENDS rscview
  COMMENT "rscview: the README's pictures of DESKTOP.RSC")
