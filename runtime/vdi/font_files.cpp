// The faces that stand for GEM's Swiss and Dutch faces. Of the Debian faces
// made to the metrics of the Helvetica-like and Times-like faces, Liberation
// Sans and Liberation Serif come closest to what GEM's screen shows
// (docs/fidelity.md has the measures): the Swiss ids (2 to 13) get Liberation
// Sans, the Dutch ids (14 to 17) Liberation Serif, in the weight and slant
// the id names (the thin and light weights as regular, heavy and black as
// bold, the weights the families have).
#include "runtime/vdi/font_files.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "runtime/vdi/font.h"

#ifndef GEMKIT_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace gemrt {

namespace {

struct Face {
  const char* family;
  bool bold, italic;
  const char* file;  // its file name, for a folder of fonts
};

constexpr Face kSansFaces[4] = {
    {"Liberation Sans", false, false, "LiberationSans-Regular.ttf"},
    {"Liberation Sans", false, true, "LiberationSans-Italic.ttf"},
    {"Liberation Sans", true, false, "LiberationSans-Bold.ttf"},
    {"Liberation Sans", true, true, "LiberationSans-BoldItalic.ttf"},
};
constexpr Face kSerifFaces[4] = {
    {"Liberation Serif", false, false, "LiberationSerif-Regular.ttf"},
    {"Liberation Serif", false, true, "LiberationSerif-Italic.ttf"},
    {"Liberation Serif", true, false, "LiberationSerif-Bold.ttf"},
    {"Liberation Serif", true, true, "LiberationSerif-BoldItalic.ttf"},
};

// `id` is one of kFirstOutlineFace..kLastOutlineFace.
const Face& face_of(int id) {
  // 2 regular, 3 thin, 4 thin italic, 5 light, 6 light italic, 7 italic,
  // 8 bold, 9 bold italic, 10 heavy, 11 heavy italic, 12 black, 13 black italic.
  static constexpr int kSwiss[12] = {0, 0, 1, 0, 1, 1, 2, 3, 2, 3, 2, 3};
  if (id <= 13) return kSansFaces[kSwiss[id - 2]];
  return kSerifFaces[id - 14];  // 14 roman, 15 italic, 16 bold, 17 bold italic
}

std::mutex g_lock;
std::optional<std::string> g_folder;
std::array<std::optional<std::string>, kLastOutlineFace + 1> g_files;

#ifndef GEMKIT_NO_FONTCONFIG
// Fontconfig's configuration, loaded at the first look-up and released at
// exit, so that a leak check sees only what the program itself kept.
bool fontconfig_ready() {
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  return ready;
}

std::string fontconfig_file(const Face& face) {
  if (!fontconfig_ready()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
  FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch && name)
    file = reinterpret_cast<const char*>(name);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}
#endif

}  // namespace

void set_outline_font_folder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (folder.empty()) g_folder.reset();
  else g_folder = folder;
  for (auto& f : g_files) f.reset();
}

std::string outline_face_file(int id) {
  if (id < kFirstOutlineFace || id > kLastOutlineFace) return "";
  std::lock_guard<std::mutex> hold(g_lock);
  std::optional<std::string>& known = g_files[id];
  if (!known) {
    const Face& face = face_of(id);
#ifdef GEMKIT_NO_FONTCONFIG
    known = g_folder ? *g_folder + "/" + face.file : std::string();
#else
    known = g_folder ? *g_folder + "/" + face.file : fontconfig_file(face);
#endif
  }
  return *known;
}

}  // namespace gemrt
