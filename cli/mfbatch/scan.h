// The inputs of a run as a list of jobs: every file below the folders
// named, every member of the archives among them, each with its place in
// the output tree.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace mfbatch {

struct Job {
  std::string shown;      // as messages and the report name it (UTF-8)
  std::string host_path;  // the file, or the archive that holds it
  long member = -1;       // the entry's index in that archive, -1 for a file
  std::string folder;     // output folder relative to the output root ("" the root)
  std::string base;       // the output name in that folder, unique there
  std::string name;       // the input's own name (UTF-8), for titles and procedure names
  long long size = 0;
  long long mtime_ns = 0;    // the file's, or its archive's, modification time
  std::string problem;       // set: the job fails with this reason before any reading
  bool not_regular = false;  // skipped: a device, a pipe, a link to a folder
};

// Every output a job may write is its base plus one of these: a name is
// taken with all of them, so that no two inputs can share an output.
extern const char* const kOutputSuffixes[];

struct ScanResult {
  std::vector<Job> jobs;
  std::vector<std::string> errors;  // inputs that are not there at all
};

// The jobs of `inputs` (files, folders, archives), in a fixed order: the
// inputs as given, the files below a folder by name, an archive's members
// in its own order. Each input becomes a top-level entry of the output tree
// named after it (an archive a folder of its name). `skip_folder` (the
// output folder) is never entered. The entries of a folder are looked at
// on `threads` threads.
ScanResult scan_inputs(const std::vector<std::string>& inputs, const std::string& skip_folder, int threads = 1);

}  // namespace mfbatch
