// rscview: looks into a GEM resource file.
//   rscview [--list] [--tree N] [--menu N] [-o FILE.png] FILE.RSC
// Lists the trees and objects, or draws one tree centred on the screen (a
// menu tree as its menu bar, with title N's drop-down open for --menu N):
// headless into a PNG with -o, else in a window until a key is pressed.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "aes.h"
#include "cli/rscview/draw_tree.h"
#include "cli/rscview/rsc_listing.h"
#include "cli/rscview/rscview_options.h"
#include "dos/dos.h"
#include "dos/output_file.h"
#include "format/file_formats.h"
#include "runtime/aes/aes_state.h"
#include "format/rsc/rsrc_file.h"
#include "runtime/runtime.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "cmdline/about.h"

namespace {

int usage() {
  std::cerr << gemkit_usage_text;
  return 2;
}

bool parse_number(const std::string& text, int& out) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::atoi(text.c_str());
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

int fail(const std::string& message) {
  std::cerr << "rscview: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  output_ignore_file_size_signal();
  bool list = false;
  int tree = -1, menu_title = -1;
  std::string png, file;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* attached;
    const OptionSpec* option = find_option(rscview::kOptions, argv[i], &attached);
    if (option && option->takes_value && i + 1 >= argc) return usage();
    if (!option) {
      if (arg.empty() || arg[0] == '-' || !file.empty()) return usage();
      file = arg;
      continue;
    }
    switch (option->id) {
      case rscview::kList: list = true; break;
      case rscview::kTree:
        if (!parse_number(argv[++i], tree)) {
          std::cerr << "rscview: --tree wants a tree number, not \"" << argv[i] << "\"\n";
          return 2;
        }
        break;
      case rscview::kMenu:
        if (!parse_number(argv[++i], menu_title)) {
          std::cerr << "rscview: --menu wants a title number, not \"" << argv[i] << "\"\n";
          return 2;
        }
        break;
      case rscview::kOutput: png = argv[++i]; break;
      case rscview::kHelp: return exit_after_standard_output("rscview", gemkit_print_help());
      case rscview::kVersion: return exit_after_standard_output("rscview", gemkit_print_version("rscview"));
    }
  }
  if (file.empty()) return usage();
  if (list && png == "-") return fail("the listing and the PNG cannot both go to standard output");

  bool draw = !png.empty() || !list;
  gemrt::RuntimeConfig config;
  if (draw) {
    std::string error;
    if (!gemrt::runtime_config_from_env(config, &error)) {
      std::cerr << "rscview: " << error << "\n";
      return 1;
    }
    if (!png.empty()) config.display = gemrt::RuntimeConfig::Display::Headless;
    config.snapshot.clear();
    // The window names the resource file it shows.
    const size_t cut = file.find_last_of("/\\:");
    config.title = (cut == std::string::npos ? file : file.substr(cut + 1)) + " - rscview";
  }

  // Coordinates are fixed with the cells of the screen the tree is drawn on.
  ResourceCells cells;
  cells.screen_w = config.width;
  cells.char_h = gemrt::aes::system_cell_height(config.height);

  std::string error, host_path;
  const int input = dos_open_named_input(file, host_path, error);
  if (input < 0) return fail(error);
  output_protect_input(input);
  // Refused (a folder, the resource file itself, ...) before any drawing.
  OutputFile output;
  if (!png.empty() && !output.open(png, error)) {
    ::close(input);
    return fail(error);
  }
  std::vector<uint8_t> bytes;
  const bool read = read_all(input, bytes, error);
  ::close(input);
  if (!read) return fail("cannot read " + file + ": " + error);
  LoadedResource resource;
  if (!resource_parse(bytes.data(), bytes.size(), cells, resource, &error)) {
    // A picture given in place of a resource file is named for what it is.
    const FileFormatRow* format = identify_file_format(bytes.data(), bytes.size());
    if (format && !(format->rscview & kFormatRead))
      error = std::string("a ") + format->description + ", not a resource file";
    return fail(file + ": " + error);
  }
  if (tree >= int(resource.trees.size())) {
    std::cerr << "rscview: " << file << ": there is no tree " << tree << " (the file has "
              << resource.trees.size() << ")\n";
    return 1;
  }
  if (list) rscview::list_resource(file, resource, tree, std::cout);
  if (!draw) return exit_after_standard_output("rscview", 0);
  if (resource.trees.empty()) {
    std::cerr << "rscview: " << file << ": the file has no trees to draw\n";
    return 1;
  }

  if (!gemrt::runtime_open(config, &error)) {
    std::cerr << "rscview: " << error << "\n";
    return 1;
  }
  if (appl_init() < 0) {
    std::cerr << "rscview: the AES could not start\n";
    gemrt::runtime_close();
    return 1;
  }
  if (!rscview::draw_tree(resource, tree, menu_title, error)) {
    std::cerr << "rscview: " << file << ": " << error << "\n";
    appl_exit();
    gemrt::runtime_close();
    return 1;
  }
  int status = 0;
  if (!png.empty()) {
    if (!gemrt::screen().write_png(output, &error)) {
      std::cerr << "rscview: " << error << "\n";  // the message names the file
      status = 1;
    }
  } else {
    while (gemrt::input_wait().kind != gemrt::InputEvent::Key) {
    }
  }
  appl_exit();
  gemrt::runtime_close();
  return exit_after_standard_output("rscview", status);
}
