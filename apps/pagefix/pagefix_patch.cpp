#include "apps/pagefix/pagefix_patch.h"

#include <cstdint>

#include "dos/dos.h"
#include "format/metafile/byte_order.h"
#include "format/metafile/header.h"
#include "format/metafile/writer.h"

namespace pagefix {

namespace {

constexpr WORD kReadWrite = 2;
constexpr WORD kFromStart = 0;
// The bytes metafile_byte_order needs for its whole rule: up to the
// coordinate flag, header word 3.
constexpr WORD kOrderBytes = WORD(header_word_offset(kHeaderNdcFlagWord) + 2);
constexpr int32_t kPageSizeOffset = header_word_offset(kHeaderPageWidthWord);
static_assert(kHeaderPageHeightWord == kHeaderPageWidthWord + 1, "one 4-byte block");

// Seeks to the page size and writes it in `order`; the file stays open.
PatchResult write_page_size(WORD handle, ByteOrder order) {
  PatchResult result;
  uint8_t block[4];
  store_metafile_word(block, kPageWidth, order);
  store_metafile_word(block + 2, kPageHeight, order);
  DosFileSeek(handle, kFromStart, kPageSizeOffset);
  if (dos_regs.error) {
    result.failed = PatchResult::Seek;
    result.code = WORD(dos_regs.ax);
    return result;
  }
  result.written = DosFileWrite(handle, sizeof block, block);
  if (dos_regs.error) {
    result.failed = PatchResult::Write;
    result.code = WORD(dos_regs.ax);
    result.written = 0;
  } else if (result.written < WORD(sizeof block)) {
    result.failed = PatchResult::ShortWrite;
  }
  return result;
}

}  // namespace

PatchResult patch_page_size(const char* full_name) {
  PatchResult result;
  WORD handle = DosFileOpen(full_name, kReadWrite);
  if (dos_regs.error) {
    result.failed = PatchResult::Open;
    result.code = WORD(dos_regs.ax);
    return result;
  }

  const WORD info = DosDeviceInfo(handle);
  if (dos_regs.error || (info & kDosDeviceBit)) {
    DosFileClose(handle);
    result.failed = PatchResult::NotAFile;
    return result;
  }

  // A file just opened is read from its start. Written little-endian, a
  // 68000 file's page size would read -24305 x -11766.
  uint8_t head[kOrderBytes];
  WORD got = DosFileRead(handle, sizeof head, head);
  if (dos_regs.error) {
    result.failed = PatchResult::Read;
    result.code = WORD(dos_regs.ax);
  } else {
    result = write_page_size(handle, metafile_byte_order(head, size_t(got)));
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
