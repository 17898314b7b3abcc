/*
 * Builds full DOS names in the caller's buffer, either by replacing the pattern behind a directory
 * line or by spelling out the current drive and folders from the path layer; both check the final
 * length before the first write.
 */
#include "dos/full_name.h"

#include <cstring>
#include <string>
#include <vector>

#include "dos/dos_internal.h"

bool dos_full_name(char* path, size_t size, const char* name) {
  if (!path || !name || size == 0) return false;
  size_t length = strnlen(path, size);
  if (length == size) return false;  // no end inside the buffer: nothing to trust

  size_t directory = 0;  // characters of the directory part
  bool after_colon = false;
  for (size_t i = length; i-- > 0;) {
    if (path[i] == '\\' || path[i] == ':') {
      directory = i + 1;
      after_colon = path[i] == ':';
      break;
    }
  }
  size_t name_length = std::strlen(name);
  // For "C:*.GEM" and "A.GEM" this is 2 + 1 + 5 = 8, so `size` must be at least 9.
  size_t total = directory + (after_colon ? 1 : 0) + name_length;
  if (total + 1 > size) return false;

  if (after_colon) path[directory++] = '\\';
  // `name` must not overlap `path`, since memcpy overwrites the old pattern here.
  std::memcpy(path + directory, name, name_length);
  path[directory + name_length] = '\0';
  return true;
}

bool dos_current_folder_name(char* path, size_t size, const char* name) {
  if (!path || !name || size == 0) return false;
  const int drive = dos_current_drive_index();
  std::vector<std::string> folders;  // stays empty (the root) on a drive without a host folder
  dos_drive_current_dir(drive, folders);

  std::string full(1, static_cast<char>('A' + drive));
  full += ":\\";
  for (const std::string& folder : folders) {
    if (folder.find_first_of("\\:") != std::string::npos) return false;
    full += folder;
    full += '\\';
  }
  full += name;
  if (full.size() + 1 > size) return false;
  // The extra byte copies the NUL.
  std::memcpy(path, full.c_str(), full.size() + 1);
  return true;
}
