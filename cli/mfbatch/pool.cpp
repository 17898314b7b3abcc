// The pool: two pipes per worker, job numbers down, results up.
#include "cli/mfbatch/pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>

namespace mfbatch {
namespace {

// Runs jobs on forked workers that stay alive between jobs. The parent writes an 8-byte job number
// to a worker's pipe and gets back an 8-byte length followed by that many bytes of result. A
// worker has at most one job at a time, so the parent never writes to one that is busy sending its
// result. A failed read means the worker has died: its job is reported through crashed and a new
// worker is forked while jobs are queued. This value has all bits set, so it cannot be taken for
// an index into a list of jobs.
constexpr uint64_t kStop = ~uint64_t{0};

// A pipe may take fewer bytes than asked, so the rest is sent in further turns; a signal in
// between is no error.
bool write_all(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// False also at the end of the stream, which is how each side notices that the other has gone.
bool read_all(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

struct Worker {
  pid_t pid = -1;
  int to = -1, from = -1;
  bool busy = false;
  size_t job = 0;
};

[[noreturn]] void worker_loop(int in, int out, const std::function<std::string(size_t)>& run) {
  for (;;) {
    uint64_t job;
    // A closed pipe ends the worker as the stop mark does, so it does not outlive the parent.
    // _exit skips the exit handlers and stream buffers copied from the parent.
    if (!read_all(in, &job, sizeof job) || job == kStop) _exit(0);
    const std::string result = run(static_cast<size_t>(job));
    const uint64_t size = result.size();
    if (!write_all(out, &size, sizeof size) || !write_all(out, result.data(), result.size())) _exit(1);
  }
}

// w must be blank on entry: it is itself among others, and the child would close whatever
// descriptors it still names.
bool start(Worker& w, const std::vector<Worker>& others, const std::function<std::string(size_t)>& run) {
  int down[2], up[2];
  if (::pipe2(down, O_CLOEXEC) != 0) return false;
  if (::pipe2(up, O_CLOEXEC) != 0) {
    ::close(down[0]);
    ::close(down[1]);
    return false;
  }
  // Text still in the stream buffers would be copied by the fork and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
    return false;
  }
  if (pid == 0) {
    // The other workers' pipes are theirs: a worker holding them open
    // would hide a crash from the parent.
    for (const Worker& o : others) {
      if (o.to >= 0) ::close(o.to);
      if (o.from >= 0) ::close(o.from);
    }
    ::close(down[1]);
    ::close(up[0]);
    worker_loop(down[0], up[1], run);
  }
  ::close(down[0]);
  ::close(up[1]);
  w.pid = pid;
  w.to = down[1];
  w.from = up[0];
  w.busy = false;
  return true;
}

// Closing both pipes before waiting matters: a worker still sending gets a write error, not a wait
// without end.
void stop(Worker& w) {
  if (w.to >= 0) {
    write_all(w.to, &kStop, sizeof kStop);
    ::close(w.to);
  }
  if (w.from >= 0) ::close(w.from);
  if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
  w = Worker{};
}

std::string death(int status) {
  if (WIFSIGNALED(status)) return std::string("the converter crashed (") + strsignal(WTERMSIG(status)) + ")";
  return "the converter stopped with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

void run_pool(const std::vector<size_t>& jobs, int workers,
              const std::function<std::string(size_t)>& run,
              const std::function<void(size_t, std::string&&)>& done,
              const std::function<std::string(size_t, const std::string&)>& crashed) {
  // A worker gone while the parent writes to it must not end the parent.
  ::signal(SIGPIPE, SIG_IGN);
  std::deque<size_t> queue(jobs.begin(), jobs.end());
  if (workers < 1) workers = 1;
  // No more workers than jobs: 8 workers for 3 jobs become 3.
  if (static_cast<size_t>(workers) > jobs.size()) workers = static_cast<int>(std::max<size_t>(jobs.size(), 1));
  // Never resized from here on, as owners keeps pointers into it.
  std::vector<Worker> pool(static_cast<size_t>(workers));
  for (Worker& w : pool) start(w, pool, run);
  auto hand_out = [&](Worker& w) {
    if (queue.empty() || w.pid < 0) return;
    const uint64_t job = queue.front();
    if (!write_all(w.to, &job, sizeof job)) return;  // seen as a death below
    // The job leaves the queue only once it was sent; after a failed write it stays first in line
    // for another worker.
    queue.pop_front();
    w.busy = true;
    w.job = static_cast<size_t>(job);
  };
  for (Worker& w : pool) hand_out(w);
  // Counts jobs without a result, queued or running; each is subtracted once, when its result or
  // its failure is passed to done.
  size_t outstanding = jobs.size();
  while (outstanding) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : pool)
      if (w.pid > 0) {
        fds.push_back({w.from, POLLIN, 0});
        owners.push_back(&w);
      }
    if (fds.empty()) {
      // No worker could be started: every job left fails.
      while (!queue.empty()) {
        const size_t job = queue.front();
        queue.pop_front();
        done(job, crashed(job, "no worker process could be started"));
        --outstanding;
      }
      break;
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[i];
      uint64_t size;
      std::string result;
      bool ok = read_all(w.from, &size, sizeof size);
      if (ok) {
        result.resize(static_cast<size_t>(size));
        ok = read_all(w.from, result.data(), result.size());
      }
      if (ok && w.busy) {
        w.busy = false;
        --outstanding;
        done(w.job, std::move(result));
        hand_out(w);
        continue;
      }
      // The worker is gone: its job fails, a new one takes its place.
      int status = 0;
      ::close(w.to);
      ::close(w.from);
      ::waitpid(w.pid, &status, 0);
      // Both are saved first because the reset clears them, and the reset must come before start.
      const bool had_job = w.busy;
      const size_t job = w.job;
      w = Worker{};
      if (had_job) {
        --outstanding;
        done(job, crashed(job, death(status)));
      }
      if (!queue.empty() && start(w, pool, run)) hand_out(w);
    }
  }
  for (Worker& w : pool) stop(w);
}

}  // namespace mfbatch
