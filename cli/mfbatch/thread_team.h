// A few threads that stay for a stage of the parent's own work (the walk,
// the reading of the last report), spread over each batch of it. Threads
// only between forks: a team is gone before the workers are forked.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mfbatch {

class ThreadTeam {
 public:
  // `threads` in all, the calling thread among them.
  explicit ThreadTeam(int threads);
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;
  ~ThreadTeam();

  // work(i) for every i below `count`, on any thread of the team; returns
  // when every call has.
  void for_each(size_t count, const std::function<void(size_t)>& work);

 private:
  void serve();
  void take_part();
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* work_ = nullptr;
  size_t count_ = 0, generation_ = 0, busy_ = 0;
  std::atomic<size_t> next_{0};
  bool stop_ = false;
};

}  // namespace mfbatch
