/*
 * Opens a shared library at first need and looks up its symbols; load reports a failure to its
 * caller, while function ends the program on one.
 */
#include "runtime/screen/loaded_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace gemrt {

bool LoadedLibrary::load(std::string* error) {
  // A failed dlopen is not tried again: failure_ keeps the reason for later calls.
  std::call_once(once_, [this] {
    handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      failure_ = std::string("cannot load ") + name_ + ": " + (why ? why : std::string(file_) + " not found");
    }
  });
  if (!handle_ && error) *error = failure_;
  return handle_ != nullptr;
}

void* LoadedLibrary::function(const char* symbol) {
  std::string why;
  void* address = load(&why) ? dlsym(handle_, symbol) : nullptr;
  if (!address) {
    if (why.empty()) why = std::string("cannot load ") + name_ + ": it has no " + symbol;
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(70);
  }
  return address;
}

}  // namespace gemrt
