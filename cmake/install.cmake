# What `cmake --install` puts where, and the Debian package (cpack -G DEB).
#
#   bin/                      the console programs and the GEM programs
#   share/gemkit/             the GEM programs' resource files
#   include/gemkit/           the published GEM headers (easel.h, aes.h, ...)
#   lib/libgemkit.so.V, .a    the runtime as one library, shared and static
#   lib/pkgconfig/gemkit.pc   pkg-config --cflags --libs gemkit
#   lib/cmake/gemkit/         find_package(gemkit): the target gemkit::gemkit
#   share/man/, share/doc/gemkit/
#
# Included at the end of the top CMakeLists.txt, when every target exists.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The runtime: everything a GEM program or a compiled drawing procedure
# needs, from the start-up down to the screen. The parts stay static
# libraries for the programs built here; their objects make up libgemkit.
set(gemkit_runtime_parts
  gemkit_startup gemkit_bindings gemkit_aes gemkit_xform gemkit_vdi gemkit_screen
  gemkit_fonts gemkit_rsc gemkit_img gemkit_metafile gemkit_dos)
set_target_properties(${gemkit_runtime_parts} PROPERTIES POSITION_INDEPENDENT_CODE ON)

set(gemkit_runtime_objects)
foreach(part ${gemkit_runtime_parts})
  list(APPEND gemkit_runtime_objects $<TARGET_OBJECTS:${part}>)
endforeach()

add_library(gemkit SHARED ${gemkit_runtime_objects})
add_library(gemkit_static STATIC ${gemkit_runtime_objects})
foreach(library gemkit gemkit_static)
  add_dependencies(${library} ${gemkit_runtime_parts})
  target_include_directories(${library} INTERFACE
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/gemkit>)
  set_target_properties(${library} PROPERTIES
    LINKER_LANGUAGE CXX
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endforeach()
target_link_libraries(gemkit PRIVATE PNG::PNG Freetype::Freetype PkgConfig::FONTCONFIG ZLIB::ZLIB ${CMAKE_DL_LIBS})
set_target_properties(gemkit PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(gemkit_static PROPERTIES OUTPUT_NAME gemkit)
# A part missing from the list above shows here, not in a user's link.
if(NOT GEMKIT_SANITIZE)
  target_link_options(gemkit PRIVATE -Wl,--no-undefined)
endif()
# Only the published interface is exported (a test holds it to the headers).
target_link_options(gemkit PRIVATE -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/libgemkit.map)
set_property(TARGET gemkit APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/libgemkit.map)

# Programs: every program of cli/, and the tools a user of the library
# needs (the GEM programs install themselves, cmake/gem_program.cmake).
get_property(gemkit_cli_targets DIRECTORY ${CMAKE_SOURCE_DIR}/cli PROPERTY BUILDSYSTEM_TARGETS)
set(gemkit_console_programs rscc mkmeta)
foreach(target ${gemkit_cli_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    list(APPEND gemkit_console_programs ${target})
  endif()
endforeach()
install(TARGETS ${gemkit_console_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The library, its headers and how to find them.
install(TARGETS gemkit EXPORT gemkitTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gemkit)
install(TARGETS gemkit_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Stripping (cmake --install --strip, and the Debian package) leaves the
# archive its symbols and drops only its debugging information.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libgemkit.a\")
  endif()")
file(GLOB gemkit_published_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/*.h)
install(FILES ${gemkit_published_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gemkit)

# The .pc file finds its prefix from where it lies, so that it holds for
# any --prefix given at install time.
file(RELATIVE_PATH gemkit_pc_to_prefix
  "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(${CMAKE_CURRENT_LIST_DIR}/gemkit.pc.in ${CMAKE_BINARY_DIR}/gemkit.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/gemkit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(gemkit_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/gemkit)
install(EXPORT gemkitTargets NAMESPACE gemkit:: DESTINATION ${gemkit_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/gemkitConfig.cmake.in
  ${CMAKE_BINARY_DIR}/gemkitConfig.cmake INSTALL_DESTINATION ${gemkit_cmake_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/gemkitConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/gemkitConfig.cmake ${CMAKE_BINARY_DIR}/gemkitConfigVersion.cmake
  DESTINATION ${gemkit_cmake_dir})

# Documents, laid out as in the source tree so that the README's and the
# pages' links and pictures hold in the installed copy too.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/deb/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.svg" PATTERN "*.scd")
install(FILES ${CMAKE_SOURCE_DIR}/apps/drawdemo/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/apps/drawdemo)

# The Debian package: cpack -G DEB in the build folder. Its dependencies on
# shared libraries come from dpkg-shlibdeps; SDL2, which the window backend
# loads when a window opens, and the outline fonts that the VDI loads are
# found at run time, where it cannot see them.
set(CPACK_PACKAGE_NAME gemkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "gemkit developers <gemkit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GEM VDI metafiles as C and Pascal source, with a GEM runtime")
set(CPACK_PACKAGE_DESCRIPTION
  "Lists GEM VDI metafiles (.GEM pictures) as the VDI calls that draw them, translates them into C or Pascal source, draws them into a window or a PNG, and views GEM resource files. The GEM runtime (AES and VDI drawing into an SDL2 window or headless) is a library with its headers, pkg-config and CMake files, so that a translated picture compiles into a program in one line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file for packages built against libgemkit, and the ldconfig
# trigger that makes the new library known.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libfontconfig1, fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkg-config, gcc | c-compiler")
set(CPACK_GENERATOR DEB)
include(CPack)
