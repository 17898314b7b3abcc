// The page's entry points into the toolkit. The page writes the files it
// was given into the module's file system (one folder, so that a picture
// finds the bit images given with it) and runs the console programs on
// them, linked in under their own names: their drawings, files and
// messages are the page's. A few questions the page asks besides (the
// header words, the translator's options) are answered here.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/mf2src/mf2src_options.h"
#include "cli/mfplay/picture.h"
#include "runtime/vdi/font_files.h"
#include "runtime/vdi/image_files.h"

int mfplay_main(int argc, char** argv);
int mf2src_main(int argc, char** argv);
int rscview_main(int argc, char** argv);

namespace {

// The folder the page writes its files into, and the programs' current one.
constexpr const char* kInputFolder = "/in";

std::string g_text;  // the last string handed to the page
mfplay::Picture g_picture;

// What a process is given at its start and the module's C library is not:
// a file mask that leaves new files readable (it takes every permission),
// and the folders the programs work in. The outline faces are in the page's
// /fonts (web/CMakeLists.txt), there being no fontconfig in the browser.
const bool g_started = [] {
  ::umask(022);
  ::mkdir(kInputFolder, 0755);
  ::mkdir("/out", 0755);
  gemrt::set_outline_font_folder("/fonts");
  return true;
}();

}  // namespace

extern "C" {

// Runs a console program (argv[0]: mfplay, mf2src or rscview) in the input
// folder as a process of its own would run: its exit status, 127 for
// another name.
EMSCRIPTEN_KEEPALIVE int web_run(int argc, char** argv) {
  int (*program)(int, char**) = nullptr;
  if (std::strcmp(argv[0], "mfplay") == 0) program = mfplay_main;
  if (std::strcmp(argv[0], "mf2src") == 0) program = mf2src_main;
  if (std::strcmp(argv[0], "rscview") == 0) program = rscview_main;
  if (!program) return 127;
  ::chdir(kInputFolder);
  gemrt::vdi_clear_image_problems();
  // A program closes its standard output when done: the page's stays open.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int status = program(argc, argv);
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::clearerr(stdout);
  return status;
}

// Reads the header of a picture of the input folder that mfplay has drawn:
// 0, or 1 when it cannot be read as one. web_header_word gives word i
// (0..14); the byte order is word 15.
EMSCRIPTEN_KEEPALIVE int web_open_picture(const char* name) {
  ::chdir(kInputFolder);
  std::FILE* file = std::fopen(name, "rb");
  if (!file) return 1;
  static std::string bytes;
  bytes.clear();
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  std::fclose(file);
  std::string error;
  return mfplay::open_picture_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                    g_picture, error)
             ? 0
             : 1;
}
EMSCRIPTEN_KEEPALIVE const char* web_header_word(int i) {
  if (i == kHeaderWordsRead) return byte_order_name(g_picture.byte_order());
  g_text = i >= 0 && i < kHeaderWordsRead ? std::to_string(g_picture.header[i]) : "";
  return g_text.c_str();
}

// The translator's options that take a value from a list, one a line; the
// page asks the translator for each list (the message for a bad value).
EMSCRIPTEN_KEEPALIVE const char* web_translator_options() {
  g_text.clear();
  for (const OptionSpec& option : kMf2srcOptions) {
    if (!option.takes_value || option.id == kMf2srcOutput || option.id == kMf2srcName) continue;
    g_text += option.name;
    g_text += '\n';
  }
  return g_text.c_str();
}

// Whether these arguments choose what mf2src does without them: 1 for an
// option's default value, 0 for another, -1 when they are refused.
EMSCRIPTEN_KEEPALIVE int web_translator_default(int argc, char** argv) {
  Mf2srcOptions given, plain;
  std::string error;
  if (!parse_mf2src_options(argc, argv, given, error)) return -1;
  const char* bare[] = {argv[0], argv[argc - 1]};
  if (!parse_mf2src_options(2, bare, plain, error)) return -1;
  return std::memcmp(&given.translation, &plain.translation, sizeof given.translation) == 0 &&
         given.frame == plain.frame;
}

// The name mf2src gives its output for these arguments (no -o): the
// metafile's name with the kind's extension; empty for arguments it refuses.
EMSCRIPTEN_KEEPALIVE const char* web_output_name(int argc, char** argv) {
  Mf2srcOptions options;
  std::string error;
  g_text = parse_mf2src_options(argc, argv, options, error)
               ? default_output_path(options.input, options.translation.output_kind)
               : "";
  return g_text.c_str();
}

}  // extern "C"
