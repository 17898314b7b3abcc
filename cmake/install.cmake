# What `cmake --install` puts where, and the Debian packages (cpack -G DEB).
# LIB is lib/ARCH, the multiarch folder (lib/x86_64-linux-gnu), where the
# system has one (the top CMakeLists.txt).
#
#   bin/                      the console programs and the GEM programs    gemkit
#   share/gemkit/             the GEM programs' resource files             gemkit
#   share/man/man1/, share/doc/gemkit/                                     gemkit
#   LIB/libgemkit.so.0, .so.V the runtime as a shared library              libgemkit0
#   include/gemkit/           the published GEM headers (easel.h, aes.h, ...)  libgemkit-dev
#   LIB/libgemkit.a, .so      the static library and the link name         libgemkit-dev
#   LIB/pkgconfig/gemkit.pc   pkg-config --cflags --libs gemkit            libgemkit-dev
#   LIB/cmake/gemkit/         find_package(gemkit): the target gemkit::gemkit  libgemkit-dev
#   share/man/man3/gemkit.3                                                libgemkit-dev
#
# The last column is the install component (programs, libs, dev) and the
# Debian package it makes.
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
# Only what the runtime calls at every start: zlib (the PDF workstation's
# streams; libpng brings its own too). HarfBuzz's subsetter, FreeType and
# fontconfig are opened when first needed (runtime/screen/loaded_library.h).
target_link_libraries(gemkit PRIVATE PNG::PNG ZLIB::ZLIB gemkit_HARFBUZZ_SUBSET_headers gemkit_FREETYPE_headers
  gemkit_FONTCONFIG_headers ${CMAKE_DL_LIBS})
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
install(TARGETS ${gemkit_console_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

# The library, its headers and how to find them.
install(TARGETS gemkit EXPORT gemkitTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libs NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gemkit)
install(TARGETS gemkit_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
# Stripping (cmake --install --strip, and the Debian package) leaves the
# archive its symbols and drops only its debugging information.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libgemkit.a\")
  endif()" COMPONENT dev)
file(GLOB gemkit_published_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/*.h)
install(FILES ${gemkit_published_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gemkit COMPONENT dev)

# The .pc file finds its prefix from where it lies, so that it holds for
# any --prefix given at install time.
file(RELATIVE_PATH gemkit_pc_to_prefix
  "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(${CMAKE_CURRENT_LIST_DIR}/gemkit.pc.in ${CMAKE_BINARY_DIR}/gemkit.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/gemkit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

set(gemkit_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/gemkit)
install(EXPORT gemkitTargets NAMESPACE gemkit:: DESTINATION ${gemkit_cmake_dir} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/gemkitConfig.cmake.in
  ${CMAKE_BINARY_DIR}/gemkitConfig.cmake INSTALL_DESTINATION ${gemkit_cmake_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/gemkitConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/gemkitConfig.cmake ${CMAKE_BINARY_DIR}/gemkitConfigVersion.cmake
  DESTINATION ${gemkit_cmake_dir} COMPONENT dev)

# Documents, laid out as in the source tree so that the README's and the
# pages' links and pictures hold in the installed copy too; they go with the
# programs.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT programs
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.svg" PATTERN "*.scd")
install(FILES ${CMAKE_SOURCE_DIR}/apps/drawdemo/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/apps/drawdemo COMPONENT programs)

# The Debian packages: cpack -G DEB in the build folder makes one package
# per component. Each description's first line is its summary. Each carries the licence as its copyright file and the
# changelog Debian asks of a native package. Their dependencies on shared
# libraries come from dpkg-shlibdeps; SDL2, which the window backend loads
# when a window opens, HarfBuzz's subsetter, FreeType and fontconfig, which the VDI loads at
# their first use, and the outline fonts are found at run time, where it
# cannot see them.
set(gemkit_deb_packages programs gemkit libs libgemkit0 dev libgemkit-dev)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/changelog.in ${CMAKE_BINARY_DIR}/deb/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/deb/changelog
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/deb/changelog.gz RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the Debian changelog")
endif()
while(gemkit_deb_packages)
  list(POP_FRONT gemkit_deb_packages component package)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/copyright ${CMAKE_BINARY_DIR}/deb/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_FILE_NAME DEB-DEFAULT)
endwhile()

set(CPACK_PACKAGE_NAME gemkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "gemkit developers <gemkit@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_COMPONENTS_ALL programs libs dev)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
# What the runtime (in the programs and in the library) finds at run time.
set(gemkit_runtime_depends "libsdl2-2.0-0, libfontconfig1, libfreetype6, libharfbuzz-subset0, fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "${gemkit_runtime_depends}")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "GEM VDI metafile viewer, translator and batch converter
Tools for GEM VDI metafiles (.GEM pictures) and GEM resource files:
mflist lists a metafile as the VDI calls that draw it; mf2src translates
it into C or Pascal source or a text listing; mfplay draws it in a window
or into a PNG, an SVG or a PDF; rscview lists or draws a resource file;
mfbatch, the batch converter, turns whole folders and ZIP and LHA archives
into PNG, SVG, PDF, listings and source with a browsable HTML gallery and a
printable PDF catalogue. With them
come the GEM programs GRAVOLIN (the desktop translator), drawdemo (a
translated picture compiled and run) and pagefix (writes a fixed page
size into a picture's header), and the build tools mkmeta and rscc.")

set(CPACK_DEBIAN_LIBS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBS_PACKAGE_DEPENDS "${gemkit_runtime_depends}")
# A shlibs file for packages built against libgemkit, and the ldconfig
# trigger that makes the new library known.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_LIBS_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/deb/triggers)
set(CPACK_DEBIAN_LIBS_DESCRIPTION "GEM runtime for GEM programs and translated pictures
libgemkit is a GEM AES and VDI of its own, with the GEM start-up and the
drawing transforms that translated drawing procedures call: it draws
into an SDL2 window, or headless into a framebuffer saved as PNG, and
writes VDI metafiles, SVG and PDF. This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "libgemkit0 (= ${PROJECT_VERSION}), libpng-dev, zlib1g-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "pkg-config, gcc | c-compiler, gemkit")
set(CPACK_DEBIAN_DEV_DESCRIPTION "GEM runtime for GEM programs and translated pictures (development files)
libgemkit is a GEM AES and VDI of its own, with the GEM start-up and the
drawing transforms that translated drawing procedures call. This package
holds the GEM headers (aes.h, vdi.h, easel.h, ...), the static library,
gemkit.pc for pkg-config, the CMake package (find_package(gemkit)) and the
gemkit(3) manual page, so that a picture translated by mf2src compiles
into a program in one line.")
set(CPACK_GENERATOR DEB)
include(CPack)
