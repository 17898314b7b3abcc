#include "apps/gravolin/startup_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "aes.h"
#include "apps/gravolin/gravolin.h"
#include "apps/gravolin/output_files.h"
#include "apps/gravolin/path_alerts.h"
#include "dos/dos.h"
#include "dos/full_name.h"

namespace {

constexpr char kHandoffFile[] = "EZ.$$$";
constexpr char kResourceFile[] = "GRAVOLIN.RSC";
constexpr int kHandoffRecord = 128;
constexpr int kShellBuffer = 256;

// A record of the hand-off file counts only when it holds its NUL: the
// bytes of anything else are no path.
bool holds_path(const char* record, int32_t got) {
  return got > 0 && std::memchr(record, '\0', static_cast<size_t>(got)) != nullptr;
}

bool host_stat(const char* dos_name, struct stat& st) {
  const std::string host = dos_path_to_host(dos_name);
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

// The file that record 2 names is deleted for the program that handed the
// metafile over, but only when it is a plain file and not the metafile.
bool may_delete(const char* file, const char* metafile) {
  struct stat target, picture;
  if (!*file || !host_stat(file, target) || !S_ISREG(target.st_mode)) return false;
  if (host_stat(metafile, picture) && picture.st_dev == target.st_dev &&
      picture.st_ino == target.st_ino) {
    return false;
  }
  return true;
}

// Reads the hand-off file; true when both records were received.
bool read_handoff() {
  char first[kHandoffRecord], second[kHandoffRecord];
  bool received = false;
  const WORD handle = open_with_retry(kHandoffFile, 0, false);
  if (handle != 0) {
    const int32_t got_first = transfer_with_retry(handle, false, first, kHandoffRecord);
    int32_t got_second = 0;
    if (got_first > 0) got_second = transfer_with_retry(handle, false, second, kHandoffRecord);
    received = holds_path(first, got_first) && holds_path(second, got_second);
    close_with_retry(handle, false);
    if (received) std::memcpy(app.start_name, first, std::strlen(first) + 1);
  }
  DosFileDelete(kHandoffFile);
  if (received && may_delete(second, first)) DosFileDelete(second);
  return received;
}

// A name that shel_find found but that has no drive gets the current
// drive in front, and the current folder unless it starts at the root; one
// that would not fit is refused.
void make_absolute() {
  if (app.start_name[0] != '\0' && app.start_name[1] == ':') return;
  char name[kPathSize];
  std::memcpy(name, app.start_name, sizeof name);
  if (name[0] == '\\') {
    char path[kPathSize + 2];
    std::snprintf(path, sizeof path, "%c:%s", 'A' + DosCurrentDrive(), name);
    if (!copy_path(app.start_name, sizeof app.start_name, path)) app.start_name[0] = '\0';
  } else if (!dos_current_folder_name(app.start_name, sizeof app.start_name, name)) {
    alert_path_too_long();
    app.start_name[0] = '\0';
  }
}

void take_command_tail(const char* tail, bool handed_over) {
  const int length = static_cast<unsigned char>(tail[0]);
  if (length == 0 || handed_over) return;
  char text[kShellBuffer];
  std::memcpy(text, tail + 1, static_cast<size_t>(length));
  text[length] = '\0';
  if (!copy_path(app.start_name, sizeof app.start_name, text)) return;
  if (shel_find(app.start_name) != 0) make_absolute();
}

}  // namespace

void find_resource(const char* name, char* result, int size) {
  char found[kPathSize];
  std::snprintf(found, sizeof found, "%s", name);
  const size_t before = std::strlen(found);
  if (shel_find(found) != 0 && std::strlen(found) != before) {
    std::snprintf(result, static_cast<size_t>(size), "%s", found);
    return;
  }
  char* value = nullptr;
  shel_envrn(&value, "RSC=");
  if (value != nullptr) {
    std::snprintf(result, static_cast<size_t>(size), "%.254s\\%s", value, name);
    return;
  }
  // The last place to look, the current folder: the name alone when even
  // that cannot be formed.
  if (!dos_current_folder_name(result, static_cast<size_t>(size), name))
    std::snprintf(result, static_cast<size_t>(size), "%s", name);
}

bool read_startup() {
  char command[kShellBuffer], tail[kShellBuffer];
  shel_read(command, tail);
  app.start_name[0] = '\0';
  const bool handed_over = read_handoff();

  bool loaded = rsrc_load(kResourceFile) != 0;
  if (!loaded) {
    char path[kShellBuffer + sizeof kResourceFile + 2];
    find_resource(kResourceFile, path, sizeof path);
    loaded = rsrc_load(path) != 0;
  }
  take_command_tail(tail, handed_over);
  return loaded;
}
