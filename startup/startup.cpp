// The start-up of every GEM program: main() starts the runtime from the
// GEM_* settings, runs the program's gem_main and ends with status 0.
#include "startup.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "startup/startup_options.h"
#include "runtime/vdi/image_files.h"
#include "runtime/runtime.h"

namespace {

int g_argc = 0;
char** g_argv = nullptr;

// What GEM's start-up prints when there is no AES to talk to.
void report_no_aes() {
  std::fputs("GEMAES not present in memory.", stdout);
  std::fputs("\r\nExecution terminated.", stdout);
  std::fflush(stdout);
}

// Then, on the error stream, the one line a user of the host needs: how to
// run the program without a display.
void report_how_to_run_headless(const gemrt::RuntimeConfig& config) {
  const char* name = config.title.c_str();
  // GEM's message ends without a line break; on a terminal this line
  // starts on a line of its own.
  if (::isatty(1) && ::isatty(2)) std::fputc('\n', stderr);
  if (config.display == gemrt::RuntimeConfig::Display::Headless)
    std::fprintf(stderr, "%s: a headless run takes its input from a script: GEM_SCRIPT=FILE %s (see gemkit(3))\n",
                 name, name);
  else
    std::fprintf(stderr,
                 "%s: no display to open a window on; to run without one: GEM_DISPLAY=headless GEM_SCRIPT=FILE %s "
                 "(see gemkit(3))\n",
                 name, name);
}

// A program built with a manual page has its help text (made from the page
// at build time); others have none and take every argument as their own.
extern "C" __attribute__((weak)) const char gemkit_help_text[];

// --help or --version as the only argument of a program with a help text.
// Gives the exit status, or -1 when the arguments are the program's own.
int answer_help_or_version(int argc, char** argv) {
  if (argc != 2 || gemkit_help_text == nullptr) return -1;
  if (std::strcmp(argv[1], kStartupOptions[0]) == 0) {
    std::fputs(gemkit_help_text, stdout);
  } else if (std::strcmp(argv[1], kStartupOptions[1]) == 0) {
    const char* name = std::strrchr(argv[0], '/');
    std::printf("%s (gemkit) %s\n", name ? name + 1 : argv[0], GEMKIT_VERSION);
  } else {
    return -1;
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

extern "C" int gem_argc(void) { return g_argc; }
extern "C" char** gem_argv(void) { return g_argv; }
extern "C" void gem_set_title(const char* title) { gemrt::runtime_set_title(title ? title : ""); }

int main(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  const int answered = answer_help_or_version(argc, argv);
  if (answered >= 0) return answered;
  // On DOS the program first gives the memory beyond itself back so that
  // GEM can allocate; on the host there is nothing to release.

  gemrt::RuntimeConfig config;
  std::string error;
  if (!gemrt::runtime_config_from_env(config, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < argc; ++i) {
    if (argv[i]) config.arguments.emplace_back(argv[i]);
  }
  if (argc > 0 && argv[0] && *argv[0]) {
    std::string name = argv[0];
    size_t slash = name.find_last_of('/');
    config.title = slash == std::string::npos ? name : name.substr(slash + 1);
  }
  // GEM is "present" when the runtime has something to show the program on
  // and something to take its input from: a display, or an input script.
  if (!gemrt::runtime_can_start(config)) {
    report_no_aes();
    report_how_to_run_headless(config);
    return 0;
  }
  if (!gemrt::runtime_open(config, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    if (config.display == gemrt::RuntimeConfig::Display::Window) {
      report_no_aes();
      return 0;
    }
    return 1;
  }
  gem_main();
  // A bit image the program's pictures name that could not be drawn: the
  // screen alone would not tell.
  for (const gemrt::ImageProblem& p : gemrt::vdi_image_problems())
    std::fprintf(stderr, "%s: %s\n", config.title.c_str(), gemrt::image_problem_text(p).c_str());
  // The program's result is not the status; a snapshot that was asked for
  // and could not be written is.
  return gemrt::runtime_close() ? 0 : 1;
}
