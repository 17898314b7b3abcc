/*
 * Gathers a device's bytes and passes them on in pieces, to a host output file or to a DOS handle.
 * create() or set_output() has to come before the first flush(), because bytes flushed with
 * neither in place are dropped. A failure is remembered rather than returned, and close() turns it
 * into one message.
 */
#include "runtime/vdi/device_file.h"

#include <cstring>

#include "dos/dos.h"
#include "dos/output_file.h"

namespace gemrt {

void DeviceFile::set_output(OutputFile* file) {
  output_ = file;
  if (file) name_ = file->shown();
}

void DeviceFile::create() {
  if (output_) return;
  const WORD handle = DosFileCreate(name_.c_str(), 0);
  if (dos_regs.error) {
    failed_ = true;
    dos_error_ = dos_regs.ax;
  } else {
    file_ = handle;
  }
}

void DeviceFile::flush() {
  if (output_ && !failed_ && !output_->write(bytes.data(), bytes.size())) failed_ = true;
  int dos_error = 0;
  if (file_ >= 0 && !failed_ && !DosFileWriteAll(static_cast<WORD>(file_), bytes.data(), bytes.size(), dos_error)) {
    // A failed write that gives no DOS code is kept as -1, which close() words as "disk full".
    failed_ = true;
    dos_error_ = dos_error ? dos_error : -1;
  }
  // Emptied after a failure too, so later output does not pile up in memory.
  bytes.clear();
}

void DeviceFile::fail(std::string problem) {
  failed_ = true;
  // The first reason stays, and close() prefers it to a DOS error.
  if (problem_.empty()) problem_ = std::move(problem);
}

bool DeviceFile::close(const char* kind, std::string& error) {
  flush();
  if (file_ >= 0) {
    if (!DosFileClose(static_cast<WORD>(file_)) && !failed_) {
      failed_ = true;
      dos_error_ = dos_regs.ax;
    }
    file_ = -1;
    if (failed_) DosFileDelete(name_.c_str());
  }
  if (!failed_) return true;
  const std::string why = !problem_.empty() ? problem_
                          : output_         ? std::string(std::strerror(output_->error_number()))
                          : dos_error_ < 0  ? std::string("disk full")
                                            : "DOS error " + std::to_string(dos_error_);
  error = name_ + ": the " + kind + " file could not be written (" + why + "); no file kept";
  return false;
}

}  // namespace gemrt
