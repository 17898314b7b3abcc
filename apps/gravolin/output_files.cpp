#include "apps/gravolin/output_files.h"

#include <cstring>

#include "aes.h"
#include "apps/gravolin/busy_mouse.h"
#include "dos/dos.h"
#include "gen/translation_options.h"

namespace {

constexpr WORD kRetry = 2;
constexpr WORD kCancel = 1;

// DOS has no error code for a full disk (the write just writes less), so
// GEM's error alert has no text for it: the program says it itself, with
// the buttons of the error alert.
constexpr char kDiskFullAlert[] =
    "[1][The disk is full: not all of|the text could be written to|the output file.]"
    "[Cancel|Retry]";

int given_up = 0;
int alerts = 0;

// The retry rule, after a DOS call that failed: the arrow, GEM's alert for
// the error code, and on Retry the busy pointer again. True for Retry. The
// failure stays in dos_regs, whatever the alert did meanwhile.
bool user_retries() {
  const DosRegs failed = dos_regs;
  show_arrow();
  ++alerts;
  const WORD answer = form_error(static_cast<WORD>(failed.ax));
  dos_regs = failed;
  if (answer != kRetry) return false;
  show_busy();
  return true;
}

bool user_retries_full_disk() {
  const DosRegs written = dos_regs;
  show_arrow();
  ++alerts;
  const WORD answer = form_alert(kCancel, kDiskFullAlert);
  dos_regs = written;
  if (answer != kRetry) return false;
  show_busy();
  return true;
}

// The position of the file name in a DOS path (behind its last '\' or ':').
const char* file_name_of(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == ':' || *p == '/') name = p + 1;
  }
  return name;
}

}  // namespace

bool output_path_for(const char* input_path, OutputKind output_kind, char (&out)[kPathSize]) {
  const char* extension = output_extension(output_kind);
  const size_t length = strnlen(input_path, kPathSize);
  if (length >= static_cast<size_t>(kPathSize)) return false;
  const char* dot = std::strrchr(file_name_of(input_path), '.');
  const size_t kept = dot ? static_cast<size_t>(dot - input_path) : length;
  const size_t extension_length = std::strlen(extension);
  if (kept + extension_length >= static_cast<size_t>(kPathSize)) return false;
  std::memcpy(out, input_path, kept);
  std::memcpy(out + kept, extension, extension_length + 1);
  return true;
}

WORD open_with_retry(const char* name, WORD mode, bool retry) {
  WORD handle = DosFileOpen(name, mode);
  if (!dos_regs.error) return handle;
  if (!retry) return 0;
  while (dos_regs.error) {
    if (mode != 0) {
      handle = DosFileCreate(name, 0);
      if (!dos_regs.error) break;
    }
    if (!user_retries()) return 0;
    if (mode == 0) handle = DosFileOpen(name, 0);
  }
  return handle;
}

WORD open_input_with_retry(const char* name) {
  for (;;) {
    const WORD handle = open_with_retry(name, 0, true);
    if (handle == 0) return 0;
    const WORD info = DosDeviceInfo(handle);
    if (!dos_regs.error && !(info & kDosDeviceBit)) return handle;
    DosFileClose(handle);
    dos_regs.error = 1;
    dos_regs.ax = kDosAccessDenied;
    if (!user_retries()) return 0;
  }
}

int32_t transfer_with_retry(WORD handle, bool write, void* address, int32_t count) {
  if (!write) {
    for (;;) {
      const WORD got = DosFileRead(handle, static_cast<WORD>(count), address);
      if (!dos_regs.error) return static_cast<UWORD>(got);
      if (!user_retries()) return 0;
    }
  }
  // A write goes on from where DOS stopped until the whole block is out or
  // the user gives up: a piece of text is never cut without a word.
  const char* bytes = static_cast<const char*>(address);
  int32_t done = 0;
  for (;;) {
    const WORD wrote = DosFileWrite(handle, static_cast<WORD>(count - done), bytes + done);
    if (dos_regs.error) {
      if (user_retries()) continue;
      ++given_up;
      return 0;
    }
    done += static_cast<UWORD>(wrote);
    if (done >= count) return done;
    if (!user_retries_full_disk()) {
      ++given_up;
      return done;
    }
  }
}

int seek_with_retry(WORD handle, int32_t offset, WORD method) {
  for (;;) {
    DosFileSeek(handle, method, offset);
    if (!dos_regs.error) return 1;
    if (!user_retries()) return 0;
  }
}

int close_with_retry(WORD handle, bool retry) {
  for (;;) {
    DosFileClose(handle);
    if (!dos_regs.error || !retry) return 1;
    const DosRegs failed = dos_regs;
    show_arrow();
    ++alerts;
    const WORD answer = form_error(static_cast<WORD>(failed.ax));
    dos_regs = failed;
    if (answer == kCancel) return 0;
    if (answer != kRetry) return 1;
    show_busy();
  }
}

int alerts_shown() { return alerts; }
int writes_given_up() { return given_up; }
void reset_writes_given_up() { given_up = 0; }
