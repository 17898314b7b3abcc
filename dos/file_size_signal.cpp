// SIGXFSZ while files are written: ignored, so that crossing the file-size
// limit is the write error (EFBIG) it is, reported by the call that made
// it, instead of a death that leaves a file cut short behind.
#include <signal.h>

#include "dos/dos_internal.h"

namespace {
int holders = 0;
struct sigaction before;
}  // namespace

void file_size_signal_hold() {
  if (holders++ > 0) return;
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &before);
}

void file_size_signal_release() {
  if (holders == 0 || --holders > 0) return;
  sigaction(SIGXFSZ, &before, nullptr);
}
