# mkmeta: a .GEM metafile from its readable description, at build time.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
add_executable(mkmeta ${CMAKE_CURRENT_LIST_DIR}/mkmeta/main.cpp)
target_link_libraries(mkmeta PRIVATE gemkit_metafile)
set_target_properties(mkmeta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
gemkit_manual(mkmeta PROGRAM mkmeta)

