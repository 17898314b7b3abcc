# mflist: the console lister. The printer and its output stream are a
# library of their own so that tests and the fuzz target can drive them.
add_library(gemkit_mflist STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mflist/listing_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mflist/printer.cpp)
target_link_libraries(gemkit_mflist PUBLIC gemkit_metafile gemkit_dos)

add_executable(mflist ${CMAKE_CURRENT_LIST_DIR}/mflist/main.cpp)
target_link_libraries(mflist PRIVATE gemkit_mflist)
set_target_properties(mflist PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/cli)
gemkit_static_cxx_runtime(mflist)
# mflist keeps the DOS command line: a manual page, no --help.
gemkit_manual(mflist)
