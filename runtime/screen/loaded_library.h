// A shared library opened when a program first needs it instead of at its
// start. A program that links a library pays for mapping and relocating it,
// and everything behind it, in every run; most runs of the console programs
// never call it (a PNG needs no cairo, a picture without text no FreeType).
//
// The library's functions are then defined under their own names, each
// forwarding to the library's (GEMRT_FORWARD), so that the code calling
// them reads as if the library were linked, and the compiler holds each
// definition to the library's header. A function missing from a loader's
// list (runtime/vdi/loaded_*.cpp) shows as an undefined reference at link
// time.
#pragma once
#include <mutex>
#include <string>

namespace gemrt {

class LoadedLibrary {
 public:
  // `file` is the name the dynamic loader is asked for (the soname, such as
  // "libcairo.so.2"), `name` the library's name in messages.
  LoadedLibrary(const char* file, const char* name) : file_(file), name_(name) {}

  // Opens the library once; later calls give the same answer. False with
  // "cannot load NAME: why" when it cannot be opened. A caller that can go
  // on without the library, or fail with a message of its own, asks this
  // before its first call.
  bool load(std::string* error);

  // The address of one of its functions, opening the library if needed.
  // Ends the program with the message when there is none.
  void* function(const char* symbol);

 private:
  const char* file_;
  const char* name_;
  std::once_flag once_;
  void* handle_ = nullptr;  // stays open to the end: its fonts and surfaces live on
  std::string failure_;
};

}  // namespace gemrt

// Defines the library's function NAME, with the header's result type and
// parameters, as a call of the library's own, looked up at its first call.
// `library` names a function giving the LoadedLibrary.
#define GEMRT_FORWARD(library, result, name, params, args)                                   \
  extern "C" result name params {                                                            \
    static const auto real = reinterpret_cast<decltype(&::name)>(library().function(#name)); \
    return real args;                                                                        \
  }
