# The cross build of the page's module (emscripten): the libraries it links
# are the Debian sources built for the browser by scripts/web-deps, and the
# programs the build runs (font embedding, resource compiler, help texts)
# are those of a native build of the same checkout.
set(GEMKIT_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH
    "FreeType, libpng and zlib built for the browser (scripts/web-deps)")
set(GEMKIT_HOST_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "A native build of this checkout, for its build-time programs")
if(NOT EXISTS "${GEMKIT_WEB_DEPS}/lib/libfreetype.a")
  message(FATAL_ERROR "No libraries for the browser in ${GEMKIT_WEB_DEPS}: run scripts/web-deps")
endif()
if(NOT EXISTS "${GEMKIT_HOST_BUILD}/host-tools.cmake")
  message(FATAL_ERROR "No native build in ${GEMKIT_HOST_BUILD}: build it first (scripts/setup)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GEMKIT_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${GEMKIT_WEB_DEPS}")
include("${GEMKIT_HOST_BUILD}/host-tools.cmake")
