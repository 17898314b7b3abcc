// The team's threads wait for a batch, take its items one at a time and
// say when they are done with it.
#include "cli/mfbatch/thread_team.h"

namespace mfbatch {

ThreadTeam::ThreadTeam(int threads) {
  // Starts at 1 because the caller is one of the team; with threads at 1 or less, for_each runs on
  // the caller alone.
  for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { serve(); });
}

ThreadTeam::~ThreadTeam() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ThreadTeam::take_part() {
  for (size_t i; (i = next_.fetch_add(1)) < count_;) (*work_)(i);
}

void ThreadTeam::serve() {
  size_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing generation_ with seen lets a thread that missed the wake-up still find the new
      // batch, and keeps it from joining one batch twice.
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    take_part();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    done_.notify_all();
  }
}

void ThreadTeam::for_each(size_t count, const std::function<void(size_t)>& work) {
  if (threads_.empty() || count < 2) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = &work;
    count_ = count;
    next_ = 0;
    // Each helper must count itself off, even one that got no item, so none still reads work_ or
    // count_ when for_each returns.
    busy_ = threads_.size();
    ++generation_;
  }
  wake_.notify_all();
  take_part();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
}

}  // namespace mfbatch
