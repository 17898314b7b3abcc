// Files and program runs for tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gemkit_test {

// A fresh directory for this test process (removed at exit), and paths in it.
const std::string& scratch_dir();
std::string scratch_path(const std::string& name);

// Writes `bytes` to `path`; returns `path`.
std::string write_file(const std::string& path, const std::vector<uint8_t>& bytes);
std::string write_file(const std::string& path, std::string_view text);
// Writes the metafile of `description` (see format/metafile/description.h) into the
// scratch directory as `name`; returns its path.
std::string write_metafile(const std::string& name, std::string_view description);
// The whole file, or an empty string when it cannot be read.
std::string read_file(const std::string& path);

// A metafile's big-endian twin, as GEM on a 68000 machine
// writes the same picture: the two bytes of every word swapped (an odd
// last byte, which belongs to no word, stays).
std::vector<uint8_t> big_endian_twin(std::vector<uint8_t> bytes);
std::string big_endian_twin(std::string bytes);

// Empty when /dev/full is the full device (every write fails with "No space
// left on device"), else what is wrong with it. A test that sends output
// there skips without it: the shell's `> /dev/full` would otherwise make a
// plain file in its place, and the write would succeed.
std::string full_device_problem();

// `text` with every "\n" turned into "\r\n".
std::string crlf(std::string_view text);

// A built program of the project, e.g. built_program("cli/mflist").
std::string built_program(const std::string& relative);

// A gtest parameter name for any text (a sample's file name is outside
// input): letters and digits stay, every other byte becomes _ and its two
// hex digits, so distinct names stay distinct.
std::string test_param_name(std::string_view text);

// Every metafile among the shared samples (GEMKIT_SAMPLES_DIR/metafiles),
// whatever its name, by content (the metafile mark), sorted by path.
std::vector<std::string> sample_metafiles();

// The lines of a file the build wrote, each cut at its tabs into fields.
std::vector<std::vector<std::string>> read_tab_separated(const std::string& path);

struct RunResult {
  int status = -1;   // exit status, or 128 + signal number
  std::string out;   // standard output
  std::string err;   // error stream
};

// Runs `program` with `args`, standard input from `input`, in the
// directory `cwd` (empty: the current one), with the settings `env`
// ("NAME=value") added to the environment.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      std::string_view input = {}, const std::string& cwd = {},
                      const std::vector<std::string>& env = {});

}  // namespace gemkit_test
