// The file selector's inner parts: DOS-style pattern matching, reading a
// folder of the host through the DOS path mapping, and what the script
// commands do with the selector on screen.
#pragma once
#include <string>
#include <vector>

#include "dos/short_names.h"

namespace gemrt::aes {

// Buffer sizes fsel_input assumes: path (directory and pattern) 128 bytes,
// file name 13 bytes ("NAME.EXT" and its NUL), both with their NUL.
constexpr size_t kFselPathSize = 128;
constexpr size_t kFselFileSize = 13;

// DOS 8.3 matching of a name against a pattern, case-insensitive: name and
// extension are matched separately, '?' matches one character (or none at
// the end of a part), '*' the rest of its part. "*.*" matches names with and
// without an extension; "*" only names without one (dos/short_names.h).
using ::dos_pattern_match;

struct FselEntry {
  std::string name;  // upper case DOS form, "NAME.EXT" or "FOLDER"
  bool folder = false;
};

// Splits "C:\DIR\*.GEM" into the directory "C:\DIR\" (with its separator,
// possibly empty) and the pattern "*.GEM" ("*.*" when missing). A drive
// alone ("C:*.GEM") is its root, "C:\".
void split_fsel_path(const std::string& path, std::string& directory, std::string& pattern);

// Reads a folder given in DOS form: its subfolders (all of them) and the
// files matching the pattern, folders first, each group sorted by name.
// Names that do not fit DOS's 8.3 form or start with '.' are left out.
// False when the folder does not exist.
bool read_fsel_folder(const std::string& directory, const std::string& pattern,
                      std::vector<FselEntry>& entries);

// The folder above a DOS directory "C:\A\B\" -> "C:\A\"; the root stays.
std::string parent_directory(const std::string& directory);

// Script commands while the selector runs: pick a path (a file name, or a
// path with a directory, which the selector opens first) and press OK; or
// press Cancel. False with a message when no selector is on screen.
bool fsel_script_pick(const std::string& path, std::string& error);
bool fsel_script_cancel(std::string& error);

}  // namespace gemrt::aes
