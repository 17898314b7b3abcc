# gemkit_gem_program(TARGET [OUTPUT_NAME NAME] SOURCES src... [RESOURCE x.rsd]
#                    [DRAWINGS pic.GEM...] [DRAWING_OPTIONS opt...]
#                    [DRAWING_DIR dir] [LIBS lib...])
#
# A GEM program: its sources linked with the bindings, the AES, the VDI, the
# drawing transforms and the start-up (which runs the program's main routine).
#   OUTPUT_NAME  the program file's name (default TARGET), written into the
#                current binary folder, beside its resource file.
#   RESOURCE     a resource source, compiled at build time into X.RSC beside
#                the program (X the source's name without its extension), with
#                its index header x_rsc.h (lower case), which the program's
#                sources include as "x_rsc.h". The custom target
#                TARGET_resource builds both.
#   DRAWINGS     metafiles translated with mf2src at build time into C drawing
#                procedures (named draw_ and the metafile's name, as mf2src
#                names them) compiled into the program.
#   DRAWING_OPTIONS  further mf2src options for every drawing (such as
#                --frame whole, --name draw_picture, --sizes recorded: the
#                sizes are scaled to the picture unless the options say so).
#   DRAWING_DIR  the folder, in the current binary folder, that the drawings'
#                C files are written into (default drawings).
#   LIBS         further libraries to link.
# With GEMKIT_INSTALL_GEM_PROGRAMS set (apps/ sets it), the program and its
# resource file are installed; with a page docs/man/NAME.1.scd, the page is
# built and installed and is the program's --help.
function(gemkit_gem_program target)
  cmake_parse_arguments(P "" "OUTPUT_NAME;RESOURCE;DRAWING_DIR" "SOURCES;DRAWINGS;DRAWING_OPTIONS;LIBS" ${ARGN})
  if(NOT P_SOURCES)
    message(FATAL_ERROR "gemkit_gem_program(${target}): no SOURCES")
  endif()
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${target})
  endif()
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT P_DRAWING_DIR)
    set(P_DRAWING_DIR drawings)
  endif()

  set(drawing_sources)
  foreach(drawing ${P_DRAWINGS})
    get_filename_component(drawing ${drawing} ABSOLUTE)
    get_filename_component(drawing_name ${drawing} NAME_WE)
    gemkit_translate_drawing(${drawing} ${out_dir}/${P_DRAWING_DIR}/${drawing_name}.c
      OPTIONS ${P_DRAWING_OPTIONS})
    list(APPEND drawing_sources ${out_dir}/${P_DRAWING_DIR}/${drawing_name}.c)
  endforeach()

  add_executable(${target} ${P_SOURCES} ${drawing_sources})
  target_link_libraries(${target} PRIVATE gemkit_gem gemkit_startup ${P_LIBS})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${P_OUTPUT_NAME}
    RUNTIME_OUTPUT_DIRECTORY ${out_dir})

  if(P_RESOURCE)
    get_filename_component(resource ${P_RESOURCE} ABSOLUTE)
    get_filename_component(resource_name ${resource} NAME_WE)
    string(TOLOWER ${resource_name} header_name)
    gemkit_compile_resource(${target}_resource
      SOURCE ${resource}
      OUTPUT ${out_dir}/${resource_name}.RSC
      HEADER ${out_dir}/${header_name}_rsc.h)
    add_dependencies(${target} ${target}_resource)
    target_include_directories(${target} PRIVATE ${out_dir})
  endif()

  # A program with a manual page (docs/man/NAME.1.scd) gets its --help and
  # --version from it; the start-up answers them.
  if(EXISTS ${CMAKE_SOURCE_DIR}/docs/man/${P_OUTPUT_NAME}.1.scd)
    gemkit_manual(${P_OUTPUT_NAME} PROGRAM ${target})
    set_property(GLOBAL APPEND PROPERTY GEMKIT_GEM_PROGRAMS_WITH_HELP ${target})
  elseif(GEMKIT_INSTALL_GEM_PROGRAMS)
    set_property(GLOBAL APPEND PROPERTY GEMKIT_GEM_PROGRAMS_WITHOUT_PAGE ${P_OUTPUT_NAME})
  endif()

  # The programs of apps/ are installed (apps/CMakeLists.txt says so): the
  # program in bin/, its resource file in share/gemkit/, where the AES's
  # rsrc_load finds it from bin/.
  if(GEMKIT_INSTALL_GEM_PROGRAMS)
    include(GNUInstallDirs)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
    if(P_RESOURCE)
      install(FILES ${out_dir}/${resource_name}.RSC DESTINATION ${CMAKE_INSTALL_DATADIR}/gemkit
              COMPONENT programs)
    endif()
  endif()
endfunction()

# gemkit_translate_drawing(METAFILE OUTPUT.c [OPTIONS opt...]): OUTPUT.c is
# the C drawing procedure that mf2src writes for METAFILE (with the further
# mf2src OPTIONS), made at build time. Generated code has K&R heads and
# unused locals: it is compiled without warnings.
function(gemkit_translate_drawing metafile output)
  cmake_parse_arguments(T "" "" "OPTIONS" ${ARGN})
  get_filename_component(output_dir ${output} DIRECTORY)
  get_filename_component(metafile_name ${metafile} NAME)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND mf2src --kind c --form procedure ${T_OPTIONS} -o ${output} ${metafile}
    DEPENDS mf2src ${metafile}
    COMMENT "Translating ${metafile_name} into a C drawing procedure"
    VERBATIM)
  set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS "-w")
endfunction()
