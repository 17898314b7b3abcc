// fontconfig, which finds the outline faces' files, opened only when the
// record of an earlier run's answers no longer holds (face_file_cache.h).
#include <fontconfig/fontconfig.h>

#include "runtime/screen/loaded_library.h"
#include "runtime/vdi/loaded_libraries.h"

namespace gemrt {

namespace {

// Reaches fontconfig through one library object that is opened on demand. fontconfig_load and the
// entries below share this accessor. The entries cover building and matching patterns, and also
// listing the configuration's files and its cache and font folders. Each must repeat the signature
// in fontconfig's header and pass its arguments in the same order; a further function needs its
// own entry.
LoadedLibrary& fontconfig() {
  // Built at the first call, so a run that never asks for fontconfig does not even create the
  // object. The number in the file name is the library's ABI and has to fit the header included
  // above.
  static LoadedLibrary library("libfontconfig.so.1", "fontconfig");
  return library;
}

}  // namespace

// Asked before the first Fc call, this gives the caller a message and the chance to do without
// fontconfig; a forwarded call has no such way to report that the library is absent.
bool fontconfig_load(std::string* error) { return fontconfig().load(error); }

}  // namespace gemrt

using gemrt::fontconfig;

// Every function of the library the tree calls.
GEMRT_FORWARD(fontconfig, FcStrList*, FcConfigGetCacheDirs, (FcConfig* config), (config))
GEMRT_FORWARD(fontconfig, FcStrList*, FcConfigGetConfigDirs, (FcConfig* config), (config))
GEMRT_FORWARD(fontconfig, FcStrList*, FcConfigGetConfigFiles, (FcConfig* config), (config))
GEMRT_FORWARD(fontconfig, FcConfig*, FcConfigGetCurrent, (), ())
GEMRT_FORWARD(fontconfig, FcStrList*, FcConfigGetFontDirs, (FcConfig* config), (config))
GEMRT_FORWARD(fontconfig, FcBool, FcConfigSubstitute, (FcConfig* config, FcPattern* p, FcMatchKind kind),
    (config, p, kind))
GEMRT_FORWARD(fontconfig, void, FcDefaultSubstitute, (FcPattern* pattern), (pattern))
GEMRT_FORWARD(fontconfig, void, FcFini, (), ())
GEMRT_FORWARD(fontconfig, FcFontSet*, FcFontSort,
    (FcConfig* config, FcPattern* p, FcBool trim, FcCharSet** csp, FcResult* result), (config, p, trim, csp, result))
GEMRT_FORWARD(fontconfig, void, FcFontSetDestroy, (FcFontSet* s), (s))
GEMRT_FORWARD(fontconfig, FcPattern*, FcFontMatch, (FcConfig* config, FcPattern* p, FcResult* result),
    (config, p, result))
GEMRT_FORWARD(fontconfig, FcBool, FcInit, (), ())
GEMRT_FORWARD(fontconfig, FcBool, FcPatternAddBool, (FcPattern* p, const char* object, FcBool b), (p, object, b))
GEMRT_FORWARD(fontconfig, FcBool, FcPatternAddInteger, (FcPattern* p, const char* object, int i), (p, object, i))
GEMRT_FORWARD(fontconfig, FcBool, FcPatternAddString, (FcPattern* p, const char* object, const FcChar8* s),
    (p, object, s))
GEMRT_FORWARD(fontconfig, FcPattern*, FcPatternCreate, (), ())
GEMRT_FORWARD(fontconfig, void, FcPatternDestroy, (FcPattern* p), (p))
GEMRT_FORWARD(fontconfig, FcResult, FcPatternGetInteger, (const FcPattern* p, const char* object, int n, int* i),
    (p, object, n, i))
GEMRT_FORWARD(fontconfig, FcResult, FcPatternGetString, (const FcPattern* p, const char* object, int n, FcChar8** s),
    (p, object, n, s))
GEMRT_FORWARD(fontconfig, void, FcStrListDone, (FcStrList* list), (list))
GEMRT_FORWARD(fontconfig, FcChar8*, FcStrListNext, (FcStrList* list), (list))
