/*
 * Sets up a scratch folder, plays an input script against the desktop program there and collects
 * the exit status, error text and trace. The folder is emptied on construction and serves as the
 * program's current directory. Each run stores its script, passes the script and trace paths
 * through environment settings, and reads the trace once the program has ended. The command-line
 * translator supplies the text to compare with.
 */
#include "tests/gravolin/gravolin_run.h"

#include <filesystem>

#include "dos/dos.h"
#include "tests/support/test_files.h"

namespace gravolin_test {

namespace fs = std::filesystem;

std::string gravolin_program() { return gemkit_test::built_program("apps/gravolin/GRAVOLIN"); }
std::string resource_file() { return gemkit_test::built_program("apps/gravolin/GRAVOLIN.RSC"); }

Folder::Folder(const std::string& name, bool with_resource)
    : path_(gemkit_test::scratch_path(name)) {
  // Output left by an earlier test run could otherwise pass for this one's.
  fs::remove_all(path_);
  fs::create_directories(path_);
  if (with_resource) fs::copy_file(resource_file(), file("GRAVOLIN.RSC"));
}

std::string Folder::dos(const std::string& name) const { return host_path_to_dos(file(name)); }

std::string Folder::picture(const std::string& name) const {
  const std::string target = file(name);
  fs::copy_file(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/DEMO.GEM", target,
                fs::copy_options::overwrite_existing);
  // copy_file carries the sample's permissions over, so a read-only sample would give a copy that
  // cannot be overwritten.
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
  return target;
}

GemRun Folder::run(const std::string& script, const std::vector<std::string>& args, bool seam,
                   const std::vector<std::string>& env, const std::string& program) const {
  const std::string script_file = file("input.script");
  const std::string trace_file = file("run.trace");
  gemkit_test::write_file(script_file, script);
  // If the program ends before writing a trace, the previous run's must not be read in its place.
  fs::remove(trace_file);
  std::vector<std::string> settings{"GEM_DISPLAY=headless", "GEM_SCRIPT=" + script_file,
                                    "GEM_TRACE=" + trace_file};
  settings.insert(settings.end(), env.begin(), env.end());
  // An explicitly named program takes precedence over `seam`.
  const std::string executable = !program.empty() ? program
                                 : seam ? gemkit_test::built_program("tests/gravolin/gravolin_seam")
                                        : gravolin_program();
  gemkit_test::RunResult r = gemkit_test::run_program(executable, args, {}, path_, settings);
  return GemRun{r.status, r.err, gemkit_test::read_file(trace_file)};
}

std::string mf2src_output(const std::string& metafile, const std::vector<std::string>& options) {
  // The desktop translator writes the sizes as recorded.
  std::vector<std::string> args = {"--sizes", "recorded"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-o", "-", metafile});
  gemkit_test::RunResult r = gemkit_test::run_program(gemkit_test::built_program("cli/mf2src"), args);
  return r.status == 0 ? r.out : "";
}

std::string read(const std::string& path) { return gemkit_test::read_file(path); }

bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

int count(const std::string& text, const std::string& piece) {
  int n = 0;
  // The search resumes one character after each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

}  // namespace gravolin_test
