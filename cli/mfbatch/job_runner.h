// --shard auto: which share of a divided run this process is, as the job
// runner that started it tells it through the environment.
#pragma once
#include <functional>
#include <string>

namespace mfbatch {

// Looks a variable up: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

struct RunnerShard {
  int shard = 0, shards = 0;  // K of N, from 1
  std::string found;          // which runner told it, and through what, for the user
};

// `value` is "auto" or "auto/N". The runners known:
//   GNU parallel  PARALLEL_SEQ, the job's number from 1 (not its slot, which
//                 repeats when there are more jobs than slots); N from
//                 auto/N, since parallel does not export the job count.
//   Slurm array   SLURM_ARRAY_TASK_ID, counted from SLURM_ARRAY_TASK_MIN in
//                 steps of SLURM_ARRAY_TASK_STEP; N is SLURM_ARRAY_TASK_COUNT
//                 (auto/N, if given, must agree).
//   Kubernetes    JOB_COMPLETION_INDEX of an Indexed Job, from 0; N from
//                 auto/N (the Job's completions).
// False with a message when no runner or more than one is found, when N is
// missing or the index lies outside 1..N.
bool shard_from_runner(const std::string& value, const EnvironmentLookup& lookup, RunnerShard& out,
                       std::string& error);

}  // namespace mfbatch
