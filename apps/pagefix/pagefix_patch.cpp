#include "apps/pagefix/pagefix_patch.h"

#include <cstdint>

#include "dos/dos.h"
#include "format/metafile/header.h"
#include "format/metafile/writer.h"

namespace pagefix {

namespace {

constexpr WORD kReadWrite = 2;
constexpr WORD kFromStart = 0;
constexpr int32_t kPageSizeOffset = header_word_offset(kHeaderPageWidthWord);
static_assert(kHeaderPageHeightWord == kHeaderPageWidthWord + 1, "one 4-byte block");

}  // namespace

PatchResult patch_page_size(const char* full_name) {
  PatchResult result;
  WORD handle = DosFileOpen(full_name, kReadWrite);
  if (dos_regs.error) {
    result.failed = PatchResult::Open;
    result.code = WORD(dos_regs.ax);
    return result;
  }

  uint8_t block[4];
  store_metafile_word(block, kPageWidth);
  store_metafile_word(block + 2, kPageHeight);
  DosFileSeek(handle, kFromStart, kPageSizeOffset);
  if (dos_regs.error) {
    result.failed = PatchResult::Seek;
    result.code = WORD(dos_regs.ax);
  } else {
    result.written = DosFileWrite(handle, sizeof block, block);
    if (dos_regs.error) {
      result.failed = PatchResult::Write;
      result.code = WORD(dos_regs.ax);
      result.written = 0;
    } else if (result.written < WORD(sizeof block)) {
      result.failed = PatchResult::ShortWrite;
    }
  }

  DosFileClose(handle);
  // DOS brings the file's size and date up to date at the close: a close
  // that fails after the write may leave the patch unwritten.
  if (dos_regs.error && result.failed == PatchResult::None) {
    result.failed = PatchResult::Close;
    result.code = WORD(dos_regs.ax);
  }
  return result;
}

}  // namespace pagefix
