// --shard auto: the share each job runner's environment gives, and the
// environments that give none.
#include "cli/mfbatch/job_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using mfbatch::RunnerShard;
using mfbatch::shard_from_runner;

// Checks shard_from_runner against a table: each row gives the text of the --shard option, the
// variables a job runner would set, and the share or refusal expected. The variables come from the
// row through a lookup function, not from the real environment, so a test run started by such a
// runner gives the same results. A row's shards field also says whether the value is accepted at
// all.
struct Case {
  const char* value;
  std::map<std::string, std::string> environment;
  int shard, shards;    // 0 of 0: refused
  const char* message;  // a part of what is said
};

// Shares count from 1. PARALLEL_SEQ does so already; the Kubernetes index starts at 0, so 5 is
// task 6 and falls outside auto/5. A Slurm share is (id - min) / step + 1: id 6, min 0, step 2
// gives 4, while id 5 lies between steps and is refused. Plain auto needs a count from the runner,
// and an N that disagrees with that count is refused.
const Case kCases[] = {
    {"auto/4", {{"PARALLEL_SEQ", "3"}}, 3, 4, "shard 3 of 4, from GNU parallel (PARALLEL_SEQ=3)"},
    {"auto", {{"PARALLEL_SEQ", "3"}}, 0, 0, "give --shard auto/N"},
    {"auto/2", {{"PARALLEL_SEQ", "3"}}, 0, 0, "task 3 is not one of 2"},
    {"auto/4", {{"PARALLEL_SEQ", "0"}}, 0, 0, "no usable index"},
    {"auto/4", {{"PARALLEL_SEQ", "-1"}}, 0, 0, "no usable index"},
    {"auto/4", {{"PARALLEL_SEQ", "9999999"}}, 0, 0, "no usable index"},
    {"auto",
     {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_MIN", "0"}, {"SLURM_ARRAY_TASK_COUNT", "12"}},
     1, 12, "from a Slurm array"},
    {"auto",
     {{"SLURM_ARRAY_TASK_ID", "12"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "12"}},
     12, 12, "shard 12 of 12"},
    {"auto",
     {{"SLURM_ARRAY_TASK_ID", "6"}, {"SLURM_ARRAY_TASK_MIN", "0"}, {"SLURM_ARRAY_TASK_STEP", "2"},
      {"SLURM_ARRAY_TASK_COUNT", "6"}},
     4, 6, "shard 4 of 6"},
    {"auto",
     {{"SLURM_ARRAY_TASK_ID", "5"}, {"SLURM_ARRAY_TASK_MIN", "0"}, {"SLURM_ARRAY_TASK_STEP", "2"},
      {"SLURM_ARRAY_TASK_COUNT", "6"}},
     0, 0, "no usable index"},
    {"auto/8",
     {{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "12"}},
     0, 0, "runs 12 tasks"},
    {"auto", {{"SLURM_ARRAY_TASK_ID", "3"}}, 0, 0, "give --shard auto/N"},
    {"auto/5", {{"JOB_COMPLETION_INDEX", "0"}}, 1, 5, "from a Kubernetes Indexed Job (JOB_COMPLETION_INDEX=0)"},
    {"auto/5", {{"JOB_COMPLETION_INDEX", "5"}}, 0, 0, "task 6 is not one of 5"},
    {"auto", {}, 0, 0, "no job runner found"},
    {"auto/4", {{"PARALLEL_SEQ", "1"}, {"JOB_COMPLETION_INDEX", "0"}}, 0, 0, "more than one job runner found"},
    {"auto/0", {{"PARALLEL_SEQ", "1"}}, 0, 0, "expected K/N, auto or auto/N"},
    {"automatic", {{"PARALLEL_SEQ", "1"}}, 0, 0, "expected K/N, auto or auto/N"},
};

TEST(JobRunner, ShareFromTheEnvironment) {
  for (const Case& c : kCases) {
    // Returns null for a variable that is not set, as getenv does. The pointer is into the row's
    // own map, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    RunnerShard runner;
    std::string error;
    const bool taken = shard_from_runner(c.value, lookup, runner, error);
    // An accepted value is explained in runner.found, a refused one in error, so one message check
    // serves both kinds of row.
    const std::string said = taken ? runner.found : error;
    EXPECT_EQ(taken, c.shards != 0) << c.value << ": " << said;
    if (taken) {
      EXPECT_EQ(runner.shard, c.shard) << said;
      EXPECT_EQ(runner.shards, c.shards) << said;
    }
    EXPECT_NE(said.find(c.message), std::string::npos) << c.value << ": " << said;
  }
}

}  // namespace
