# rscview: lists a GEM resource file or draws one of its trees.
add_executable(rscview
  ${CMAKE_CURRENT_LIST_DIR}/rscview/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rscview/listing.cpp)
target_link_libraries(rscview PRIVATE runtime_aes gem_vdi runtime_vdi runtime_screen gemkit_common)
set_target_properties(rscview PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
