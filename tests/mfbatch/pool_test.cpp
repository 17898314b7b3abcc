// The worker pool: every job's result arrives once, whatever the number of
// workers; a worker that dies on a job fails that job alone (the jobs
// already handed to it go to another worker), and the run goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/mfbatch/pool.h"

namespace {

TEST(Pool, EveryJobOnceAndACrashFailsItsJobAlone) {
  const struct {
    const char* what;
    int workers;
    std::set<size_t> crash;  // the jobs whose worker dies
  } kCases[] = {
      {"one worker, no crash", 1, {}},
      {"many workers, no crash", 8, {}},
      {"one worker, the first job crashes", 1, {0}},
      {"one worker, crashes in a row", 1, {3, 4, 5}},
      {"several workers, crashes here and there", 3, {1, 7, 8, 30, 49}},
      {"every job crashes", 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const size_t count = c.crash.size() == 10 ? 10 : 50;
    std::vector<size_t> jobs;
    for (size_t i = 0; i < count; ++i) jobs.push_back(i * 2);  // job numbers need not be places
    std::map<size_t, std::vector<std::string>> results;
    mfbatch::run_pool(
        jobs, c.workers,
        [&](size_t job) -> std::string {
          if (c.crash.count(job / 2)) ::kill(::getpid(), SIGKILL);
          return "made " + std::to_string(job);
        },
        [&](size_t job, std::string&& result) { results[job].push_back(std::move(result)); },
        [&](size_t job, const std::string& why) { return "lost " + std::to_string(job) + ": " + why; });
    ASSERT_EQ(results.size(), count);
    for (const auto& [job, got] : results) {
      ASSERT_EQ(got.size(), 1u) << "job " << job << " has " << got.size() << " results";
      if (c.crash.count(job / 2))
        EXPECT_EQ(got[0].rfind("lost " + std::to_string(job) + ": the converter crashed", 0), 0u) << got[0];
      else
        EXPECT_EQ(got[0], "made " + std::to_string(job));
    }
  }
}

}  // namespace
