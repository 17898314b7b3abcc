#include "dos/full_name.h"

#include <cstring>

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
  size_t total = directory + (after_colon ? 1 : 0) + name_length;
  if (total + 1 > size) return false;

  if (after_colon) path[directory++] = '\\';
  std::memcpy(path + directory, name, name_length);
  path[directory + name_length] = '\0';
  return true;
}
