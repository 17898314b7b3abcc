/*
 * Works out shard K of N, counted from 1, from environment variables that job runners set. The
 * option's text is checked first, then each runner whose variable is set adds a candidate, and
 * exactly one candidate must remain. Its index and count are then checked against the N of auto/N,
 * and the result is filled in only after every check has passed.
 */
#include "cli/mfbatch/job_runner.h"

#include <vector>

namespace mfbatch {
namespace {

constexpr long kMostShards = 100000;

// A whole number of at most six digits, or -1.
long whole_number(const char* text) {
  // Empty text is refused here, since the loop below would otherwise return 0 for it.
  if (!text || !*text) return -1;
  long v = 0;
  int digits = 0;
  for (const char* p = text; *p; ++p) {
    // The digit limit also keeps v far from overflowing. Signs and spaces are refused, and leading
    // zeros count as digits: "007" gives 7, "0000007" gives -1.
    if (*p < '0' || *p > '9' || ++digits > 6) return -1;
    v = v * 10 + (*p - '0');
  }
  return v;
}

std::string variable_text(const char* name, const char* value) {
  return std::string(name) + "=" + value;
}

}  // namespace

bool shard_from_runner(const std::string& value, const EnvironmentLookup& lookup, RunnerShard& out,
                       std::string& error) {
  long given_count = 0;  // N of auto/N; 0 when not given
  if (value != "auto") {
    // "auto/", "auto/x" and "auto/0" all fail the test for at least 1, because whole_number
    // returns -1 for the first two.
    if (value.rfind("auto/", 0) != 0 || (given_count = whole_number(value.c_str() + 5)) < 1 ||
        given_count > kMostShards) {
      error = "--shard " + value + ": expected K/N, auto or auto/N";
      return false;
    }
  }

  struct Found {
    const char* runner;
    long shard;          // from 1; 0 when the variables do not make one
    long count;          // 0 when the runner does not tell it
    std::string detail;  // the variables read
  };
  std::vector<Found> found;

  if (const char* seq = lookup("PARALLEL_SEQ")) {
    const long k = whole_number(seq);
    found.push_back({"GNU parallel", k >= 1 ? k : 0, 0, variable_text("PARALLEL_SEQ", seq)});
  }
  if (const char* id = lookup("SLURM_ARRAY_TASK_ID")) {
    const char* min = lookup("SLURM_ARRAY_TASK_MIN");
    const char* step = lookup("SLURM_ARRAY_TASK_STEP");
    const char* count = lookup("SLURM_ARRAY_TASK_COUNT");
    const long i = whole_number(id), low = min ? whole_number(min) : 0, by = step ? whole_number(step) : 1,
               n = count ? whole_number(count) : 0;
    long k = 0;
    // Task 7 of an array from 1 in steps of 2 is shard (7 - 1) / 2 + 1 = 4. Task 6 falls between
    // the steps and leaves k at 0, as does any variable that is not a number.
    if (i >= 0 && low >= 0 && by >= 1 && i >= low && (i - low) % by == 0) k = (i - low) / by + 1;
    std::string detail = variable_text("SLURM_ARRAY_TASK_ID", id);
    if (min) detail += ", " + variable_text("SLURM_ARRAY_TASK_MIN", min);
    if (step) detail += ", " + variable_text("SLURM_ARRAY_TASK_STEP", step);
    if (count) detail += ", " + variable_text("SLURM_ARRAY_TASK_COUNT", count);
    found.push_back({"a Slurm array", k, n > 0 ? n : 0, detail});
  }
  if (const char* index = lookup("JOB_COMPLETION_INDEX")) {
    const long i = whole_number(index);
    // Index 0 becomes shard 1, so 0 stays free to mean an unusable index.
    found.push_back({"a Kubernetes Indexed Job", i >= 0 ? i + 1 : 0, 0, variable_text("JOB_COMPLETION_INDEX", index)});
  }

  if (found.empty()) {
    error = "--shard " + value +
            ": no job runner found (GNU parallel's PARALLEL_SEQ, a Slurm array's SLURM_ARRAY_TASK_ID, "
            "a Kubernetes Indexed Job's JOB_COMPLETION_INDEX); give --shard K/N";
    return false;
  }
  // Runners can be nested, and nothing here tells which one divides this run, so the choice goes
  // back to the user.
  if (found.size() > 1) {
    error = "--shard " + value + ": more than one job runner found (";
    for (size_t i = 0; i < found.size(); ++i) error += (i ? "; " : "") + std::string(found[i].runner) + ": " + found[i].detail;
    error += "); give --shard K/N";
    return false;
  }
  const Found& f = found.front();
  if (!f.shard) {
    error = "--shard " + value + ": " + f.runner + " gave no usable index (" + f.detail + ")";
    return false;
  }
  long count = f.count;
  if (given_count && count && given_count != count) {
    error = "--shard " + value + ": " + f.runner + " runs " + std::to_string(count) + " tasks (" + f.detail + ")";
    return false;
  }
  // The runner's own count comes first; N from the option only fills in when there is none.
  if (!count) count = given_count;
  if (!count) {
    error = "--shard " + value + ": " + f.runner + " gives the task's number (" + f.detail +
            ") but not how many there are; give --shard auto/N";
    return false;
  }
  // Keeps both numbers within 1 to kMostShards, so the casts to int below lose nothing.
  if (count > kMostShards || f.shard > count) {
    error = "--shard " + value + ": " + f.runner + "'s task " + std::to_string(f.shard) + " is not one of " +
            std::to_string(count) + " (" + f.detail + ")";
    return false;
  }
  out.shard = static_cast<int>(f.shard);
  out.shards = static_cast<int>(count);
  out.found = "shard " + std::to_string(out.shard) + " of " + std::to_string(out.shards) + ", from " + f.runner +
              " (" + f.detail + ")";
  return true;
}

}  // namespace mfbatch
