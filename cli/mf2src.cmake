# mf2src: the desktop translator's core as a console program.
# gemkit_mf2src holds its command line and output sink (mfbatch translates
# through them too, with the same options).
add_library(gemkit_mf2src STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mf2src/mf2src_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mf2src/source_sink.cpp)
target_include_directories(gemkit_mf2src PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(gemkit_mf2src PUBLIC gemkit_gen gemkit_metafile gemkit_dos)

add_executable(mf2src ${CMAKE_CURRENT_LIST_DIR}/mf2src/main.cpp)
target_link_libraries(mf2src PRIVATE gemkit_mf2src)
set_target_properties(mf2src PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_static_cxx_runtime(mf2src)
gemkit_manual(mf2src PROGRAM mf2src)
