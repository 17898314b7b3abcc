# A program's manual page as the user meets it: one scdoc source per
# program in docs/man/, made into the page at build time and, for programs
# with a --help, into that help text too (tools/helptext), so that the two
# say the same; tests/manual holds the help to the option tables of
# cmdline/.
find_program(GEMKIT_SCDOC scdoc REQUIRED)
find_program(GEMKIT_GZIP gzip REQUIRED)

add_custom_target(manual ALL)
# A page added later (a GEM program's, found by gemkit_gem_program) makes
# the build configure again.
file(GLOB gemkit_manual_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.scd)

# gemkit_manual(NAME [SECTION N] [PROGRAM TARGET]): docs/man/NAME.N.scd
# (section 1 by default) into build/man/manN/NAME.N and its compressed
# form, which is installed. With PROGRAM, the page's synopsis, options and
# exit status become TARGET's --help text (gemkit_help_text, printed by
# gemkit_print_help).
function(gemkit_manual name)
  cmake_parse_arguments(M "" "SECTION;PROGRAM" "" ${ARGN})
  include(GNUInstallDirs)
  if(NOT M_SECTION)
    set(M_SECTION 1)
  endif()
  set(source "${CMAKE_SOURCE_DIR}/docs/man/${name}.${M_SECTION}.scd")
  set(configured "${CMAKE_BINARY_DIR}/man/source/${name}.${M_SECTION}.scd")
  set(page_dir "${CMAKE_BINARY_DIR}/man/man${M_SECTION}")
  set(page "${page_dir}/${name}.${M_SECTION}")
  configure_file("${source}" "${configured}" @ONLY)
  add_custom_command(OUTPUT "${page}" "${page}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${page_dir}"
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${GEMKIT_SCDOC} -DINPUT=${configured} -DOUTPUT=${page}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/scdoc.cmake
    COMMAND ${GEMKIT_GZIP} -9 -n -f -k "${page}"
    DEPENDS "${configured}" ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/scdoc.cmake
    COMMENT "Manual page ${name}(${M_SECTION})"
    VERBATIM)
  add_custom_target(manual_${name} DEPENDS "${page}" "${page}.gz")
  add_dependencies(manual manual_${name})
  # The library's page goes with its headers, the programs' with them.
  if(M_SECTION STREQUAL "3")
    set(component dev)
  else()
    set(component programs)
  endif()
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${M_SECTION}" COMPONENT ${component})

  if(M_PROGRAM)
    set(help "${CMAKE_CURRENT_BINARY_DIR}/${M_PROGRAM}_help.c")
    add_custom_command(OUTPUT "${help}"
      COMMAND gemkit_helptext "${source}" "${help}"
      DEPENDS gemkit_helptext "${source}"
      COMMENT "Help text of ${M_PROGRAM} from ${name}(${M_SECTION})"
      VERBATIM)
    target_sources(${M_PROGRAM} PRIVATE "${help}")
    target_link_libraries(${M_PROGRAM} PRIVATE gemkit_cmdline)
    # tests/manual holds every such program's help to its option table.
    set_property(GLOBAL APPEND PROPERTY GEMKIT_PROGRAMS_WITH_HELP ${name})
  endif()
endfunction()
