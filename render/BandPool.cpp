#include "render/BandPool.h"

BandPool::~BandPool() {
  for (std::jthread& thread : threads_) {
    thread.request_stop();
  }
  wake_.notify_all();
  // Each jthread joins as it is destroyed.
  threads_.clear();
}

void BandPool::Run(int count, int threads, const std::function<void(int)>& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (static_cast<int>(threads_.size()) < threads - 1) {
    threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
  }
  job_ = &job;
  count_ = count;
  next_ = 0;
  unfinished_ = count;
  helpers_ = threads - 1;
  joined_ = 0;
  ++run_;
  wake_.notify_all();
  TakeJobs(lock);
  finished_.wait(lock, [this] { return unfinished_ == 0; });
  job_ = nullptr;
}

void BandPool::TakeJobs(std::unique_lock<std::mutex>& lock) {
  while (next_ < count_) {
    const int index = next_++;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(index);
    lock.lock();
    if (--unfinished_ == 0) {
      finished_.notify_one();
    }
  }
}

void BandPool::Work(const std::stop_token& stop) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    // A run that has handed out every job, or that asked for fewer threads, is left alone.
    if (!wake_.wait(lock, stop, [&] { return run_ != seen && next_ < count_ && joined_ < helpers_; })) {
      return;
    }
    seen = run_;
    ++joined_;
    TakeJobs(lock);
  }
}
