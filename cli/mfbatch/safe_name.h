// Output names that every host file system takes.
//
// Names come from DOS disks and archives: code page 437 bytes, device names
// (CON, AUX, ...), characters that Windows refuses, trailing dots and
// spaces, two files whose names differ only in case. The output tree is
// meant to be copied anywhere (a Windows share, a FAT stick, a Mac), so its
// names follow the strictest of those rules.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mfbatch {

// The name as UTF-8: kept when it is valid UTF-8, else read as code page 437
// (what DOS wrote into its archives).
std::string name_as_utf8(std::string_view raw);

// One file or folder name made safe: control characters and < > : " / \ | ? *
// become '_', trailing dots and spaces become '_', a DOS device name gets a
// '_' in front, "", "." and ".." become "_", and the name is cut (at a
// character boundary, keeping its extension) to kMaxNameBytes.
constexpr size_t kMaxNameBytes = 200;  // leaves room for the output suffixes
std::string safe_component(std::string_view utf8);

// The key under which two names are the same on a file system that ignores
// case.
std::string clash_key(std::string_view name);

// The n-th name (n >= 2) for a name already taken: "PIC~2.GEM".
std::string numbered(std::string_view name, int n);

// The parts of a path inside an archive or below an input folder, split at
// '/' and '\' (DOS archivers wrote either), with "", "." and leading
// separators dropped, so that no part can climb out of the output tree.
std::vector<std::string> split_member_path(std::string_view path);

}  // namespace mfbatch
