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

#include <vector>

#include "runtime/vdi/face_file_cache.h"
#include "runtime/vdi/loaded_libraries.h"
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
    if (!fontconfig_load(nullptr) || !FcInit()) return false;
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

// The environment that steers fontconfig's answers, as a line.
std::string fontconfig_settings() {
  std::string line;
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                           "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
    const char* value = std::getenv(name);
    line += name;
    line += '=';
    if (value) line += value;
    line += ';';
  }
  return line;
}

void add_all(std::vector<std::string>& paths, FcStrList* list) {
  if (!list) return;
  while (FcChar8* s = FcStrListNext(list)) paths.emplace_back(reinterpret_cast<const char*>(s));
  FcStrListDone(list);
}

// Every outline id's file, from the record of an earlier run while it holds,
// else from fontconfig, recorded for the next run with what its answers rest
// on: the configuration files and folders, the font and cache folders, the
// files chosen, and the user's own places that are read where they exist.
void fontconfig_files(std::array<std::optional<std::string>, kLastOutlineFace + 1>& files) {
  const std::string cache = face_cache_path();
  const std::string settings = fontconfig_settings();
  std::vector<std::string> kept;
  if (read_face_cache(cache, settings, kept)) {
    for (int id = kFirstOutlineFace; id <= kLastOutlineFace; ++id)
      files[id] = static_cast<size_t>(id) < kept.size() ? kept[id] : std::string();
    return;
  }
  std::vector<std::string> found(kLastOutlineFace + 1);
  for (int id = kFirstOutlineFace; id <= kLastOutlineFace; ++id) files[id] = found[id] = fontconfig_file(face_of(id));
  if (!fontconfig_ready()) return;
  std::vector<std::string> watched;
  FcConfig* config = FcConfigGetCurrent();
  add_all(watched, FcConfigGetConfigFiles(config));
  add_all(watched, FcConfigGetConfigDirs(config));
  add_all(watched, FcConfigGetFontDirs(config));
  add_all(watched, FcConfigGetCacheDirs(config));
  for (int id = kFirstOutlineFace; id <= kLastOutlineFace; ++id)
    if (!found[id].empty()) watched.push_back(found[id]);
  const char* home = std::getenv("HOME");
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const std::string user_config =
      config_home && *config_home ? std::string(config_home) : home ? std::string(home) + "/.config" : "";
  const std::string user_data =
      data_home && *data_home ? std::string(data_home) : home ? std::string(home) + "/.local/share" : "";
  for (const char* fixed : {"/etc/fonts/fonts.conf", "/etc/fonts/conf.d", "/usr/share/fonts", "/usr/local/share/fonts"})
    watched.emplace_back(fixed);
  if (!user_config.empty()) {
    watched.push_back(user_config + "/fontconfig");
    watched.push_back(user_config + "/fontconfig/fonts.conf");
    watched.push_back(user_config + "/fontconfig/conf.d");
  }
  if (!user_data.empty()) watched.push_back(user_data + "/fonts");
  if (home) {
    watched.push_back(std::string(home) + "/.fonts");
    watched.push_back(std::string(home) + "/.fonts.conf");
  }
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"})
    if (const char* value = std::getenv(name); value && *value == '/') watched.emplace_back(value);
  write_face_cache(cache, settings, found, watched);
}
#endif

}  // namespace

bool fontconfig_started() {
#ifndef GEMKIT_NO_FONTCONFIG
  return fontconfig_ready();
#else
  return false;
#endif
}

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
    if (g_folder) known = *g_folder + "/" + face.file;
    else fontconfig_files(g_files);
#endif
  }
  return *known;
}

std::string outline_family_file(const std::string& family, bool bold, bool italic) {
  for (int id = kFirstOutlineFace; id <= kLastOutlineFace; ++id) {
    const Face& face = face_of(id);
    if (family == face.family && bold == face.bold && italic == face.italic) return outline_face_file(id);
  }
  return "";
}

}  // namespace gemrt
