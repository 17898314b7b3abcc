// mfplay: shows a GEM metafile as the VDI draws it, in a window, as a PNG,
// an SVG or a PDF.
//
//   mfplay [-o FILE.png|FILE.svg|FILE.pdf] [--format png|svg|pdf] [--size WxH] [--like-generated]
//          [--sizes scaled|recorded] [--frame fit|whole] [--images DIR]... [--verbose] METAFILE
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/mfplay/mfplay_options.h"
#include "cli/mfplay/play.h"
#include "dos/dos.h"
#include "dos/output_file.h"
#include "runtime/runtime.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/output.h"
#include "runtime/vdi/text.h"
#include "cmdline/about.h"

namespace {

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// --verbose: the byte order found and what was played, on the error stream.
void report(const mfplay::CommandLine& cl, const mfplay::Picture& picture, const mfplay::PlayCounts& counts) {
  std::fprintf(stderr, "mfplay: %s: words %s\n", cl.metafile.c_str(), byte_order_name(picture.byte_order()));
  std::fprintf(stderr, "mfplay: %s: %d records played, %d left out\n", cl.metafile.c_str(), counts.played,
               counts.skipped);
}

// Every bit image that could not be drawn, one line each: the picture is
// drawn without it, which a user would otherwise take for the picture.
void report_images(const mfplay::CommandLine& cl) {
  for (const gemrt::ImageProblem& p : gemrt::vdi_image_problems())
    std::fprintf(stderr, "mfplay: %s: %s\n", cl.metafile.c_str(), gemrt::image_problem_text(p).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  mfplay::CommandLine cl;
  std::string error;
  if (!mfplay::parse_command_line(argc, argv, cl, error)) {
    std::fprintf(stderr, "mfplay: %s\n%s", error.c_str(), gemkit_usage_text);
    return 2;
  }
  if (cl.help) return exit_after_standard_output("mfplay", gemkit_print_help());
  if (cl.version) return exit_after_standard_output("mfplay", gemkit_print_version("mfplay"));
  std::string host_path;
  const int input = dos_open_named_input(cl.metafile, host_path, error);
  if (input < 0) {
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  output_protect_input(input);
  // Refused (a folder, the metafile itself, ...) before any drawing.
  OutputFile png;  // the PNG, the SVG or the PDF
  if (!cl.output.empty() && !png.open(cl.output, error)) {
    ::close(input);
    std::fprintf(stderr, "mfplay: %s\n", error.c_str());
    return 1;
  }
  // The records are read as they are played (twice for the fitted
  // mapping), so that a picture of any size plays in the same memory.
  static mfplay::Picture picture;  // a 4 KB block buffer
  struct stat info;
  if (input > 32767) {  // the reader's handle is a word
    std::fprintf(stderr, "mfplay: %s: too many open files\n", cl.metafile.c_str());
    return 1;
  }
  if (::fstat(input, &info) != 0) {
    std::fprintf(stderr, "mfplay: %s: %s\n", cl.metafile.c_str(), std::strerror(errno));
    return 1;
  }
  if (!mfplay::open_picture(static_cast<WORD>(input), reader_fd_read,
                            reader_fd_seek, info.st_size, picture, error)) {
    if (reader_fd_errno() != 0) error += std::string(": ") + std::strerror(reader_fd_errno());
    std::fprintf(stderr, "mfplay: %s: %s\n", cl.metafile.c_str(), error.c_str());
    return 1;
  }

  std::vector<std::string> image_folders = {folder_of(host_path), "."};
  image_folders.insert(image_folders.end(), cl.images.begin(), cl.images.end());
  gemrt::vdi_set_image_folders(image_folders);
  mfplay::PlayOptions options;
  options.like_generated = cl.like_generated;
  options.whole_area = cl.whole_area;
  options.recorded_sizes = cl.recorded_sizes;
  mfplay::PlayCounts counts;
  if (cl.format == mfplay::OutputFormat::kSvg || cl.format == mfplay::OutputFormat::kPdf) {
    // Vectors: no screen at all.
    const FileFormat format =
        cl.format == mfplay::OutputFormat::kPdf ? FileFormat::Pdf : FileFormat::Svg;
    if (!mfplay::play_picture_to_file(picture, options, format, cl.width, cl.height, png, counts, error)) {
      if (!gemrt::vdi_output_error().empty()) {
        // The workstation's close has said it, naming the file: once is enough.
        return 1;
      }
      if (reader_fd_errno() != 0) error += std::string(": ") + std::strerror(reader_fd_errno());
      std::fprintf(stderr, "mfplay: %s: %s\n", cl.metafile.c_str(), error.c_str());
      return 1;
    }
    report_images(cl);
    if (cl.verbose) report(cl, picture, counts);
    if (!png.commit(error)) {
      std::fprintf(stderr, "mfplay: %s\n", error.c_str());
      return 1;
    }
    return finish_standard_output("mfplay") ? 0 : 1;
  }

  // Of the GEM_* settings only the input script counts (it can stand in for
  // the key that closes the window); display and size are mfplay's own.
  gemrt::RuntimeConfig config, from_env;
  if (gemrt::runtime_config_from_env(from_env, &error)) config.script = from_env.script;
  config.width = cl.width;
  config.height = cl.height;
  // The window names the picture it shows.
  const size_t cut = cl.metafile.find_last_of("/\\:");
  config.title = (cut == std::string::npos ? cl.metafile : cl.metafile.substr(cut + 1)) + " - mfplay";
  config.display = cl.output.empty() ? gemrt::RuntimeConfig::Display::Window
                                     : gemrt::RuntimeConfig::Display::Headless;
  if (!gemrt::runtime_open(config, &error)) {
    std::fprintf(stderr, "mfplay: %s%s\n", error.c_str(),
                 cl.output.empty() ? " (use -o FILE.png to draw without a display)" : "");
    return 1;
  }
  if (!mfplay::play_picture(picture, options, counts, error)) {
    if (reader_fd_errno() != 0) error += std::string(": ") + std::strerror(reader_fd_errno());
    std::fprintf(stderr, "mfplay: %s: %s\n", cl.metafile.c_str(), error.c_str());
    gemrt::runtime_close();
    return 1;
  }
  report_images(cl);
  if (cl.verbose) report(cl, picture, counts);
  int status = 0;
  if (!cl.output.empty()) {
    if (!gemrt::screen().write_png(png, &error)) {
      std::fprintf(stderr, "mfplay: %s\n", error.c_str());  // the message names the file
      status = 1;
    }
  } else {
    // Any key closes the window.
    for (;;) {
      gemrt::InputEvent e = gemrt::input_wait();
      if (e.kind == gemrt::InputEvent::Key) break;
    }
  }
  gemrt::runtime_close();
  return exit_after_standard_output("mfplay", status);
}
