// Output files that never destroy what the user did not ask to change.
//
// Every program writes its outputs the same way: into a new temporary file
// beside the target (made by mkstemp, so the name is short and cannot meet
// another file), renamed over the target only when everything was written
// and synced. Until then the target is untouched, and a failed or
// interrupted run (SIGINT, SIGTERM, SIGHUP; SIGXFSZ is a write error)
// removes the temporary and nothing else. Refused before anything is
// created: a folder or anything else that is not a regular file, a
// read-only file (access denied, as DOS refuses it), a dangling symbolic
// link, and any file the program reads (the same device and inode, also
// through a symbolic or hard link). A replaced file keeps its mode; a
// symbolic link keeps pointing at the file it names, which is replaced.
// The rule for each program is in docs/output-files.md.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

// Marks the file open on `fd` as an input of this process: no OutputFile
// may then replace it. Up to 16 inputs are remembered.
void output_protect_input(int fd);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an uncommitted temporary is removed

  // Opens the output named `path`, a host path; "-" is standard output
  // when `allow_stdout`. False with `error` ("cannot write NAME: why")
  // when it is refused or cannot be created.
  bool open(const std::string& path, std::string& error, bool allow_stdout = true);

  // Writes all `size` bytes; false from the first failure on (the error is
  // remembered and reported by commit).
  bool write(const void* data, size_t size);

  // Puts the written file in place (standard output: checks that it took
  // everything). False with `error` when anything failed; the target is
  // then left as it was and the temporary removed.
  bool commit(std::string& error);

  // Gives up: removes the temporary, leaves the target as it was.
  void discard();

  bool to_stdout() const { return to_stdout_; }
  // The errno of the first failed write, 0 while none failed.
  int error_number() const { return error_number_; }
  // The name messages show: the path as given, or "standard output".
  const std::string& shown() const { return shown_; }

 private:
  int fd_ = -1;
  int slot_ = -1;  // entry in the table the signal handler cleans up
  bool to_stdout_ = false;
  bool keep_mode_ = false;
  mode_t mode_ = 0;
  int error_number_ = 0;
  std::string shown_;
  std::string target_;  // where the temporary goes when complete
};

// Whether commit syncs each file to the disk before it takes the target's
// name (the default). A program that writes many new files in one run may
// turn it off and sync the file system once before it reports them
// complete (mfbatch syncs before it writes its report).
void output_set_sync_each(bool sync);

// Whether targets are host paths taken as they are, without the DOS name
// mapping's case-blind search of their folder (off by default). For a
// program that names every output itself (mfbatch): the search reads the
// whole folder for each new file, which makes a folder of many outputs
// cost the square of its size.
void output_set_host_names(bool host_only);

// For a program that writes standard output: past the file-size limit a
// write there then fails with EFBIG, which the program reports, instead of
// killing it with the output cut and nothing said. For the whole run.
void output_ignore_file_size_signal();

// Flushes and closes standard output at the end of a program; false with a
// message on the error stream ("PROGRAM: cannot write standard output:
// why") when anything written to it was lost.
bool finish_standard_output(const char* program);
// The exit status of a program that ends with `status` (0 for success):
// 1 when standard output then fails to take what was written to it.
int exit_after_standard_output(const char* program, int status);
