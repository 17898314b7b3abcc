// DOS file services on the host file system.
//
// The programs call the DOS services of the original through one register
// block and one small function per service. Here the services are reached
// through a host file interface instead of INT 21h, but inputs, results, the
// `error` word and the DOS error code in `ax` behave exactly as DOS's do.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/word.h"

struct DosRegs {
  uint16_t ax, bx, cx, dx, ds, es, si, di;
  uint16_t error;  // 1 when the last call failed (carry set), else 0
};

// The one register block of the program.
extern DosRegs dos_regs;

// DOS error codes the layer reports.
enum DosError : uint16_t {
  kDosInvalidFunction = 1,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosInsufficientMemory = 8,
  kDosInvalidAccess = 12,
  kDosInvalidDrive = 15,
  kDosWriteProtect = 19,
  kDosNoMoreFiles = 18,
  kDosSeekError = 25,
  kDosGeneralFailure = 31,
};

// Handles 0..2 are standard input, output and error; handles 3 and 4 (AUX,
// PRN) are not offered; files get the lowest free handle from 5 up to
// kDosMaxHandles - 1, as with DOS's default FILES=20.
constexpr int kDosMaxHandles = 20;

WORD DosFileOpen(const char* name, WORD mode);              // 3Dh
WORD DosFileCreate(const char* name, WORD attribute);       // 3Ch
WORD DosFileClose(WORD handle);                             // 3Eh: 1 closed, 0 error
WORD DosFileRead(WORD handle, WORD count, void* address);   // 3Fh
WORD DosFileWrite(WORD handle, WORD count, const void* address);  // 40h
int32_t DosFileSeek(WORD handle, WORD method, int32_t offset);    // 42h
WORD DosFileDelete(const char* name);                       // 41h: ax
WORD DosCurrentDir(WORD drive, char* address);              // 47h: 64-byte buffer, always 1
WORD DosCurrentDrive();                                     // 19h: 0 = A
int32_t DosFileReadLong(WORD handle, int32_t count, void* address);
// Writes `size` bytes in the pieces a DOS write takes (16 KB each). False
// at the first piece that fails, with `dos_error` the DOS error code, or 0
// when DOS took fewer bytes without an error: the disk is full.
bool DosFileWriteAll(WORD handle, const void* address, size_t size, int& dos_error);
// 4400h, IOCTL get device information: the information word (DX), with
// kDosDeviceBit set for a device (the console, a pipe, any host file that
// is not a regular file); for a file the low six bits are its drive.
constexpr WORD kDosDeviceBit = 0x0080;
WORD DosDeviceInfo(WORD handle);

// Find first (4Eh) and find next (4Fh): the entries of a folder whose DOS
// names match a pattern (`C:\PICS\*.GEM`), in the order of the folder's
// DOS names (dos/short_names.h: a long host name by its alias). The block is
// DOS's disk transfer area: the search, then what was found. Files are
// always found, folders only with attribute 0x10; "." and ".." are not
// listed. Result 0, or the error code: 3 the folder does not exist, 18 no
// (more) files.
struct DosFindData {
  uint8_t reserved[21];  // the search, kept by the layer
  uint8_t attribute;     // 0x10 folder, 0x01 read-only, else 0
  uint16_t time, date;   // DOS's packed time and date of the last change
  uint32_t size;
  char name[13];         // the DOS name, with its NUL
};
constexpr WORD kDosAttributeReadOnly = 0x01, kDosAttributeFolder = 0x10;
WORD DosFindFirst(const char* pattern, WORD attributes, DosFindData* dta);
WORD DosFindNext(DosFindData* dta);

// ---- Host mapping of DOS paths -------------------------------------------
// Drive C: is the host root unless configured otherwise; `\` and `/` both
// separate; a relative name is relative to the host current directory; a
// component that does not exist with its exact case is looked up
// case-insensitively.
void dos_set_drive_root(char drive, const std::string& host_dir);
std::string dos_path_to_host(const char* dos_name);
// The DOS form (`C:\DIR\FILE`) of a host path, made absolute.
std::string host_path_to_dos(const std::string& host_path);

// ---- Files named on a command line -------------------------------------------
// Every console program finds the files its command line names the same way
// DosFileOpen finds them: the name as a host path when that file exists,
// else through the DOS mapping above (drive letters, `\`, case-insensitive
// lookup). A name ending in a separator names a folder, never a file.
// The host path of `name`; empty when it cannot name a file (path not found).
std::string dos_command_line_path(const std::string& name);
// Opens a named input for reading without blocking (a named pipe without a
// writer would hold the open forever) and keeps it only when it is a regular
// file. The host descriptor, or -1 with `error` set ("cannot open NAME: why"
// or "cannot read NAME: not a regular file"); `host_path` is where it was found.
int dos_open_named_input(const std::string& name, std::string& host_path, std::string& error);

// ---- Failure seam for tests ------------------------------------------------
enum class DosService { Open, Create, Close, Read, Write, Seek, Delete, Any };
// The next `times` calls of `service` fail with `code` (a DOS error code).
void dos_inject_failure(DosService service, uint16_t code, int times = 1);
// The next `times` writes write at most `max_bytes` bytes (a full disk).
void dos_inject_short_write(int max_bytes, int times = 1);
void dos_clear_injections();
// How many times `service` was called since the last reset (Any: all calls).
int dos_call_count(DosService service);
void dos_reset_call_counts();
