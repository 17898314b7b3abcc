#include "runtime/screen/sdl_library.h"

#include <dlfcn.h>

namespace gemrt {

namespace {

SdlLibrary g_library;

// The library stays loaded to the end of the process: SDL keeps threads
// and handlers of its own.
std::string load() {
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return std::string("cannot load SDL2: ") + (why ? why : "libSDL2-2.0.so.0 not found");
  }
#define GEMRT_SDL_RESOLVE(name)                                                   \
  g_library.name = reinterpret_cast<decltype(g_library.name)>(dlsym(handle, #name)); \
  if (!g_library.name) return "cannot load SDL2: it has no " #name;
  GEMRT_SDL_FUNCTIONS(GEMRT_SDL_RESOLVE)
#undef GEMRT_SDL_RESOLVE
  return "";
}

}  // namespace

bool sdl_load(std::string* error) {
  static const std::string failure = load();
  if (!failure.empty() && error) *error = failure;
  return failure.empty();
}

const SdlLibrary& sdl() { return g_library; }

}  // namespace gemrt
