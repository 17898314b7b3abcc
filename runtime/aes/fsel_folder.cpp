// The file selector's view of the host: DOS patterns and folder listings.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "dos/dos.h"
#include "dos/short_names.h"
#include "runtime/aes/fsel.h"

namespace gemrt::aes {

void split_fsel_path(const std::string& path, std::string& directory, std::string& pattern) {
  size_t cut = path.find_last_of("\\:");
  if (cut == std::string::npos) {
    directory.clear();
    pattern = path;
  } else {
    directory = path.substr(0, cut + 1);
    pattern = path.substr(cut + 1);
    // A drive alone ("C:*.GEM") is listed from its root, where the program
    // that gets the line back puts the name picked (dos/full_name.h).
    if (path[cut] == ':') directory += '\\';
  }
  if (pattern.empty()) pattern = "*.*";
}

std::string parent_directory(const std::string& directory) {
  // "C:\A\B\" -> "C:\A\"; "C:\" and "C:" stay.
  std::string d = directory;
  if (d.size() >= 2 && d.back() == '\\') d.pop_back();
  size_t cut = d.find_last_of("\\:");
  if (cut == std::string::npos) return directory;
  if (d[cut] == ':' && cut + 1 == d.size()) return directory;  // a drive alone
  if (cut + 1 == d.size()) return directory;
  return d.substr(0, cut + 1) + (d[cut] == ':' ? "\\" : "");
}

bool read_fsel_folder(const std::string& directory, const std::string& pattern,
                      std::vector<FselEntry>& entries) {
  entries.clear();
  std::string dos = directory.empty() ? std::string(".") : directory;
  std::string host = dos_path_to_host(dos.c_str());
  if (host.empty()) return false;
  DIR* dir = opendir(host.c_str());
  if (!dir) return false;
  closedir(dir);
  // Every entry by its DOS name: a host name DOS cannot hold by its alias.
  for (const DosFolderEntry& d : dos_folder_names(host)) {
    std::string full = host + (host.back() == '/' ? "" : "/") + d.host;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0) continue;
    FselEntry e;
    e.name = d.dos;
    e.folder = S_ISDIR(st.st_mode);
    if (!e.folder && (!S_ISREG(st.st_mode) || !dos_pattern_match(pattern, e.name))) continue;
    entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const FselEntry& a, const FselEntry& b) {
    if (a.folder != b.folder) return a.folder;
    return a.name < b.name;
  });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const FselEntry& a, const FselEntry& b) {
                              return a.name == b.name && a.folder == b.folder;
                            }),
                entries.end());
  return true;
}

}  // namespace gemrt::aes
