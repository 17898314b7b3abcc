// The page's entry points into the toolkit: the page writes the files it
// was given into the module's file system (one folder, so that a picture
// finds the bit images given with it) and asks for a drawing, an SVG, a PNG
// or a translation of one of them. Every message goes to the error stream
// in the console programs' own words, which the page shows.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "aes.h"
#include "cli/mf2src/mf2src_options.h"
#include "cli/mfplay/mfplay_options.h"
#include "cli/mfplay/play.h"
#include "cli/rscview/draw_tree.h"
#include "cli/rscview/rsc_listing.h"
#include "dos/dos.h"
#include "dos/output_file.h"
#include "format/img/img_decode.h"
#include "format/metafile/identify.h"
#include "format/rsc/rsrc_file.h"
#include "runtime/aes/aes_state.h"
#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/svg_ws.h"
#include "runtime/vdi/text.h"

// mf2src's main, compiled into the module under this name (web/CMakeLists.txt).
int mf2src_main(int argc, char** argv);

namespace {

// The folder the page writes its files into.
constexpr const char* kInputFolder = "/in";

mfplay::Picture g_picture;  // a 4 KB block buffer
int g_input = -1;           // the open picture's file
std::string g_name;         // its name as the page gave it
mfplay::PlayCounts g_counts;
gemrt::LoadedResource g_resource;
std::string g_resource_listing;
std::string g_text;  // the last string handed to the page

// The module's C library starts with a mask that takes every permission
// from new files (so that the page could not read what mfplay writes): the
// mask a shell gives a program instead.
const bool g_umask_set = (::umask(022), true);

void close_input() {
  if (g_input >= 0) ::close(g_input);
  g_input = -1;
}

bool open_runtime(int width, int height, const char* program) {
  gemrt::RuntimeConfig config;
  config.width = width;
  config.height = height;
  config.display = gemrt::RuntimeConfig::Display::Window;  // the page's canvas
  std::string error;
  if (!gemrt::runtime_open(config, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return false;
  }
  return true;
}

// The whole file; false with errno's reason in `error`.
bool read_all(int fd, std::vector<uint8_t>& data, std::string& error) {
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    data.insert(data.end(), chunk, chunk + n);
  }
}

}  // namespace

extern "C" {

// The canvas size mfplay draws at when given no --size.
EMSCRIPTEN_KEEPALIVE int web_default_width() { return mfplay::CommandLine{}.width; }
EMSCRIPTEN_KEEPALIVE int web_default_height() { return mfplay::CommandLine{}.height; }

// Opens a picture of the input folder for drawing: 0, or 1 with mfplay's
// message.
EMSCRIPTEN_KEEPALIVE int web_open_picture(const char* name) {
  close_input();
  if (::chdir(kInputFolder) != 0) ::mkdir(kInputFolder, 0755), ::chdir(kInputFolder);
  g_name = name;
  g_counts = {};
  std::string host_path, error;
  const int input = dos_open_named_input(g_name, host_path, error);
  if (input < 0) {
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  struct stat info;
  if (::fstat(input, &info) != 0) {
    std::fprintf(stderr, "mfplay: %s: %s\n", name, std::strerror(errno));
    ::close(input);
    return 1;
  }
  g_input = input;
  if (!mfplay::open_picture(static_cast<WORD>(input), reader_fd_read, reader_fd_seek, info.st_size,
                            g_picture, error)) {
    if (reader_fd_errno() != 0) error += std::string(": ") + std::strerror(reader_fd_errno());
    std::fprintf(stderr, "mfplay: %s: %s\n", name, error.c_str());
    close_input();
    return 1;
  }
  gemrt::vdi_set_image_folder(kInputFolder);
  return 0;
}

// The open picture's header: word i (0..14), and how its words are stored.
EMSCRIPTEN_KEEPALIVE int web_header_word(int i) {
  return i >= 0 && i < kHeaderWordsRead ? g_picture.header[i] : 0;
}
EMSCRIPTEN_KEEPALIVE const char* web_byte_order() { return byte_order_name(g_picture.byte_order()); }
// What the last drawing played and left out.
EMSCRIPTEN_KEEPALIVE int web_records_played() { return g_counts.played; }
EMSCRIPTEN_KEEPALIVE int web_records_skipped() { return g_counts.skipped; }

// Draws the open picture on a screen of width x height and shows it on the
// page; `png` (when not empty) gets the screen as mfplay -o writes it.
EMSCRIPTEN_KEEPALIVE int web_draw(int width, int height, const char* png) {
  if (g_input < 0) return 1;
  OutputFile output;
  std::string error;
  if (*png && !output.open(png, error)) {
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  if (!open_runtime(width, height, "mfplay")) return 1;
  g_counts = {};
  if (!mfplay::play_picture(g_picture, mfplay::PlayOptions{}, g_counts, error)) {
    if (reader_fd_errno() != 0) error += std::string(": ") + std::strerror(reader_fd_errno());
    std::fprintf(stderr, "mfplay: %s: %s\n", g_name.c_str(), error.c_str());
    gemrt::runtime_close();
    return 1;
  }
  int status = 0;  // the page shows the screen when the runtime closes
  if (*png && !gemrt::screen().write_png(output, &error)) {
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    status = 1;
  }
  gemrt::runtime_close();
  return status;
}

// Writes the open picture as mfplay -o FILE.svg --size WxH does.
EMSCRIPTEN_KEEPALIVE int web_write_svg(int width, int height, const char* svg) {
  if (g_input < 0) return 1;
  OutputFile output;
  std::string error;
  if (!output.open(svg, error)) {
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  mfplay::PlayCounts counts;
  if (!mfplay::play_picture_to_svg(g_picture, mfplay::PlayOptions{}, width, height, output, counts,
                                   error)) {
    if (gemrt::svg_last_error().empty()) {
      if (reader_fd_errno() != 0) error += std::string(": ") + std::strerror(reader_fd_errno());
      error = g_name + ": " + error;
    }
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  if (!output.commit(error)) {
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Runs mf2src with these arguments in the input folder; its exit status.
EMSCRIPTEN_KEEPALIVE int web_translate(int argc, char** argv) {
  ::chdir(kInputFolder);
  // mf2src closes its standard output when done: the page's stays open.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int status = mf2src_main(argc, argv);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::clearerr(stdout);
  return status;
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

// Opens a resource file of the input folder as rscview does: its number
// of trees, or -1 with rscview's message.
EMSCRIPTEN_KEEPALIVE int web_open_resource(const char* name) {
  ::chdir(kInputFolder);
  const gemrt::RuntimeConfig config;
  gemrt::ResourceCells cells;
  cells.screen_w = config.width;
  cells.char_h = gemrt::aes::system_cell_height(config.height);
  std::string error, host_path;
  const std::string file = name;
  const int input = dos_open_named_input(file, host_path, error);
  if (input < 0) {
    std::fprintf(stderr, "rscview: %s\n", error.c_str());
    return -1;
  }
  std::vector<uint8_t> bytes;
  const bool read = read_all(input, bytes, error);
  ::close(input);
  if (!read) {
    std::fprintf(stderr, "rscview: cannot read %s: %s\n", name, error.c_str());
    return -1;
  }
  g_resource = {};
  if (!gemrt::resource_parse(bytes.data(), bytes.size(), cells, g_resource, &error)) {
    if (metafile_identify(bytes.data(), bytes.size()))
      error = "a GEM metafile, not a resource file";
    else if (gemrt::img_identify(bytes.data(), bytes.size()))
      error = "a GEM bit image (IMG), not a resource file";
    std::fprintf(stderr, "rscview: %s: %s\n", name, error.c_str());
    return -1;
  }
  std::ostringstream listing;
  rscview::list_resource(file, g_resource, -1, listing);
  g_resource_listing = listing.str();
  return static_cast<int>(g_resource.trees.size());
}

// The open resource file as rscview --list lists it.
EMSCRIPTEN_KEEPALIVE const char* web_resource_listing() { return g_resource_listing.c_str(); }

// Draws tree `tree` of the open resource file as rscview --tree does, on
// the page and, when `png` is not empty, into that file.
EMSCRIPTEN_KEEPALIVE int web_draw_tree(int tree, const char* png) {
  const gemrt::RuntimeConfig defaults;
  OutputFile output;
  std::string error;
  if (*png && !output.open(png, error)) {
    std::fprintf(stderr, "rscview: %s\n", error.c_str());
    return 1;
  }
  if (!open_runtime(defaults.width, defaults.height, "rscview")) return 1;
  if (appl_init() < 0) {
    std::fprintf(stderr, "rscview: the AES could not start\n");
    gemrt::runtime_close();
    return 1;
  }
  int status = 0;
  if (!rscview::draw_tree(g_resource, tree, -1, error)) {
    std::fprintf(stderr, "rscview: %s\n", error.c_str());
    status = 1;
  } else {
    if (*png && !gemrt::screen().write_png(output, &error)) {
      std::fprintf(stderr, "rscview: %s\n", error.c_str());
      status = 1;
    }
  }
  appl_exit();
  gemrt::runtime_close();
  return status;
}

}  // extern "C"
