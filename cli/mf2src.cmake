# mf2src: the desktop translator's core as a console program.
add_executable(mf2src
  ${CMAKE_CURRENT_LIST_DIR}/mf2src/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mf2src/mf2src_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mf2src/source_sink.cpp)
target_link_libraries(mf2src PRIVATE gemkit_gen gemkit_metafile gemkit_dos)
set_target_properties(mf2src PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_manual(mf2src PROGRAM mf2src)
