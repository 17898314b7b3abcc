// Looking up the IMG files of bit images, and the record of those that
// could not be drawn.
#include "runtime/vdi/image_files.h"

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dos/output_file.h"
#include "dos/short_names.h"

namespace gemrt {

namespace {

// Finds a bit image's file in an ordered list of host folders, reads it whole, and keeps a list of
// the images that failed. find_image_file strips the picture's DOS path to its last part, takes
// the first folder with a match and hands back path and bytes. Failures there, and those a caller
// reports through record_image_problem, go through record, which keeps one entry per name. The
// folder list and the problem list are shared by the whole process without a lock, so the folders
// must be set before the lookups that depend on them.
constexpr long kLargestImgFile = 64L << 20;

std::vector<std::string> g_folders = {"."};
std::vector<ImageProblem> g_problems;

// The entry of `folder` named `name` in any case, or "" when there is none.
std::string find_in(const std::string& folder, const std::string& name) {
  const std::string dir = folder.empty() ? "." : folder;
  const std::string entry = host_name_any_case(dir, name);
  // The root folder adds no prefix of its own, so the result is "/DUCK.IMG" rather than
  // "//DUCK.IMG".
  return entry.empty() ? "" : (dir == "/" ? "" : dir) + "/" + entry;
}

// The file's bytes, or false with the reason.
bool read_file(const std::string& path, std::vector<uint8_t>& data, std::string& why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  // An image the picture shows is an input: no output of the run may
  // replace it.
  output_protect_input(fileno(f));
  uint8_t buffer[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // The bytes are appended, so the caller passes an empty vector; after a failure it may hold
    // part of the file.
    data.insert(data.end(), buffer, buffer + n);
    // The size is checked after each block rather than asked beforehand, so reading stops at most
    // one buffer past the limit. A file of exactly 64 MB is accepted.
    if (data.size() > static_cast<size_t>(kLargestImgFile)) {
      why = "larger than " + std::to_string(kLargestImgFile >> 20) + " MB";
      ok = false;
      break;
    }
  }
  // A zero count from fread means either the end or an error, and ferror tells them apart. The
  // reason is taken before fclose, which may change errno.
  if (ok && std::ferror(f)) {
    why = std::strerror(errno);
    ok = false;
  }
  std::fclose(f);
  return ok;
}

// The last part of a DOS or host name.
std::string last_part(const std::string& name) {
  // The colon counts as a separator too, so "A:DUCK.IMG" gives "DUCK.IMG". A name that ends in a
  // separator gives an empty string.
  const size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The first problem of a name stays and later ones are dropped, so an image drawn many times is
// reported once. Names are compared exactly as the picture writes them, case included.
void record(const std::string& name, const std::string& found, const std::string& why) {
  for (const ImageProblem& p : g_problems)
    if (p.name == name) return;
  // The folder list is copied, so the message still tells where this search looked after the
  // folders have been changed.
  g_problems.push_back({name, last_part(name), g_folders, found, why});
}

std::string folder_text(const std::string& folder) {
  return folder == "." || folder.empty() ? "the current folder" : folder;
}

}  // namespace

// Replaces the list, dropping repeats but keeping the order of first mention: "", "pics", "."
// becomes ".", "pics". The argument must not be the list vdi_image_folders returns, since that is
// cleared before the argument is read. An empty argument leaves no folder to search.
void vdi_set_image_folders(const std::vector<std::string>& folders) {
  g_folders.clear();
  for (const std::string& f : folders) {
    const std::string folder = f.empty() ? "." : f;
    bool seen = false;
    for (const std::string& s : g_folders) seen = seen || s == folder;
    if (!seen) g_folders.push_back(folder);
  }
}

const std::vector<std::string>& vdi_image_folders() { return g_folders; }

// A null or empty folder becomes ".", and the second "." is then dropped as a repeat.
void vdi_set_image_folder(const char* host_folder) {
  vdi_set_image_folders({host_folder && *host_folder ? host_folder : ".", "."});
}

// This is a reference to the live list: later problems show up in it and a clear empties it.
const std::vector<ImageProblem>& vdi_image_problems() { return g_problems; }
void vdi_clear_image_problems() { g_problems.clear(); }

std::string image_problem_text(const ImageProblem& p, const std::string& picture_folder) {
  // The picture's folder is tested first, so it gets that name even when it is ".". The comparison
  // is of text, so both must be spelt the same way.
  const auto where = [&](const std::string& folder) {
    return !picture_folder.empty() && folder == picture_folder ? std::string("the picture's folder")
                                                               : folder_text(folder);
  };
  if (!p.found.empty()) {
    std::string found = p.found;
    // The slash belongs to the prefix so that "pics" does not match a file in "pics2".
    if (!picture_folder.empty() && found.starts_with(picture_folder + "/"))
      found = found.substr(picture_folder.size() + 1) + " in the picture's folder";
    return "bit image " + p.name + ": " + found + " " + p.why;
  }
  // An empty found marks an image that no folder held, so the text lists the places searched
  // instead of a reason.
  std::string text = "bit image " + p.name + " not found (looked for " + p.file + " in ";
  for (size_t i = 0; i < p.folders.size(); ++i) text += (i ? ", " : "") + where(p.folders[i]);
  if (p.folders.empty()) text += "no folder";
  return text + ")";
}

bool find_image_file(const std::string& name, std::string& path, std::vector<uint8_t>& data) {
  const std::string file = last_part(name);
  // A stale path from the caller would pass for a hit when the name has no last part and the
  // search is skipped.
  path.clear();
  if (!file.empty())
    for (const std::string& folder : g_folders)
      if (!(path = find_in(folder, file)).empty()) break;
  if (path.empty()) {
    record(name, "", "");
    return false;
  }
  std::string why;
  if (!read_file(path, data, why)) {
    // A match that cannot be read ends the lookup; later folders are not tried for another copy.
    record(name, path, "cannot be read: " + why);
    return false;
  }
  return true;
}

void record_image_problem(const std::string& name, const std::string& path, const std::string& why) {
  record(name, path, why);
}

}  // namespace gemrt
