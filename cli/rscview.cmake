# rscview: lists a GEM resource file or draws one of its trees.
add_executable(rscview
  ${CMAKE_CURRENT_LIST_DIR}/rscview/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rscview/rsc_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rscview/menu_tree.cpp)
target_link_libraries(rscview PRIVATE gemkit_aes gemkit_rsc gemkit_bindings gemkit_vdi gemkit_screen gemkit_dos)
set_target_properties(rscview PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_manual(rscview PROGRAM rscview)
