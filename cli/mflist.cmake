# mflist: the console lister. The printer and its output stream are a
# library of their own so that tests and the fuzz target can drive them.
add_library(mflist_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mflist/listing_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mflist/printer.cpp)
target_link_libraries(mflist_core PUBLIC gemkit_common)

add_executable(mflist ${CMAKE_CURRENT_LIST_DIR}/mflist/main.cpp)
target_link_libraries(mflist PRIVATE mflist_core)
set_target_properties(mflist PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/cli)
