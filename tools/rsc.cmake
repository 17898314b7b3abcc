# The resource compiler: readable resource sources (.rsd) into PC GEM
# resource files (.RSC), run at build time.
# The source language and the writer are in format/rsc.
if(NOT CMAKE_CROSSCOMPILING)  # else the native build's (web/cross.cmake)
  add_executable(rscc ${CMAKE_CURRENT_LIST_DIR}/rsc/rscc.cpp)
  target_link_libraries(rscc PRIVATE gemkit_rsc)
  set_target_properties(rscc PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
  gemkit_manual(rscc PROGRAM rscc)
endif()

# gemkit_compile_resource(TARGET SOURCE src.rsd OUTPUT out.RSC [HEADER out.h]): compiles a
# resource source at build time; TARGET is a custom target that others can
# depend on.
function(gemkit_compile_resource target)
  cmake_parse_arguments(R "" "SOURCE;OUTPUT;HEADER" "" ${ARGN})
  set(outputs ${R_OUTPUT})
  set(header_args)
  if(R_HEADER)
    list(APPEND outputs ${R_HEADER})
    set(header_args -h ${R_HEADER})
  endif()
  get_filename_component(out_dir ${R_OUTPUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND rscc ${R_SOURCE} -o ${R_OUTPUT} ${header_args}
    DEPENDS rscc ${R_SOURCE}
    COMMENT "Compiling resource ${R_SOURCE}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
