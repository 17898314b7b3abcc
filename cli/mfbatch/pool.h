// Worker processes, forked once each (never one per file), that convert
// jobs handed to them one at a time. The GEM runtime, the lister and the
// translator each keep one global state per process, so parallel work needs
// processes; the parent hands out jobs as workers finish them, which keeps
// every core busy however long each file takes.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mfbatch {

// Runs `run(k)` for every k in `jobs` on `workers` processes; `done(k,
// result)` is called in the parent as each result arrives. A worker that
// dies on a job (a crash in a library) gives `crashed(k, why)` as its
// result and is replaced, so the run goes on. With `group` > 1 a worker
// is handed up to that many neighbouring jobs at a time, so that the
// workers are at different places of the list: neighbouring files share a
// folder, and workers writing into one folder wait on its lock.
void run_pool(const std::vector<size_t>& jobs, int workers,
              const std::function<std::string(size_t)>& run,
              const std::function<void(size_t, std::string&&)>& done,
              const std::function<std::string(size_t, const std::string&)>& crashed, size_t group = 1);

}  // namespace mfbatch
