#include "render/BandPool.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <system_error>

namespace {

// A process made by fork holds none of its parent's threads, only their records and the state
// of the mutex and condition variables they waited on: a pool there must neither wait for them,
// nor join them, nor wait where they waited. (Tests fork children that draw and exit.)
std::atomic<bool> forkedChild{false};

[[maybe_unused]] const int kForkWatch =
    pthread_atfork(nullptr, nullptr, [] { forkedChild.store(true); });

// Takes and runs the jobs of the current run until none is left, in whichever thread calls it;
// `lock` holds the mutex on the way in and out and is released while a job runs.
void TakeJobs(BandPool::Shared& shared, std::unique_lock<std::mutex>& lock) {
  while (shared.next < shared.count) {
    const int taken = shared.next++;
    const std::function<void(int)>& job = *shared.job;
    lock.unlock();
    job(taken);
    lock.lock();
    if (--shared.unfinished == 0) {
      shared.runFinished.notify_one();
    }
  }
}

void Work(BandPool::Shared& shared) {
  std::unique_lock<std::mutex> lock(shared.mutex);
  while (true) {
    shared.wakeHelpers.wait(lock, [&shared] { return shared.stopping || shared.calls > 0; });
    if (shared.stopping) {
      return;
    }
    --shared.calls;
    TakeJobs(shared, lock);
  }
}

}  // namespace

BandPool::BandPool() : shared_(std::make_unique<Shared>()) {}

void BandPool::StartOverIfForked() {
  if (!forkedChild.load() || ownThreads_) {
    return;
  }
  // Kept reachable and never destroyed: destroying them could wait for threads that are not
  // there.
  static auto* const orphans = new std::vector<std::thread>;
  static auto* const orphanedShared = new std::vector<std::unique_ptr<Shared>>;
  for (std::thread& helper : helpers_) {
    orphans->push_back(std::move(helper));
  }
  helpers_.clear();
  orphanedShared->push_back(std::move(shared_));
  shared_ = std::make_unique<Shared>();
  ownThreads_ = true;
}

BandPool::~BandPool() {
  StartOverIfForked();
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wakeHelpers.notify_all();
  for (std::thread& helper : helpers_) {
    helper.join();
  }
  helpers_.clear();
}

void BandPool::Run(int count, const std::function<void(int)>& job) {
  if (count <= 1) {
    if (count == 1) {
      job(0);
    }
    return;
  }
  StartOverIfForked();
  Shared& shared = *shared_;
  while (static_cast<int>(helpers_.size()) < count - 1 && !noMoreThreads_) {
    try {
      helpers_.emplace_back([&shared] { Work(shared); });
    } catch (const std::system_error&) {
      noMoreThreads_ = true;
    }
  }
  const int woken = std::min(count - 1, static_cast<int>(helpers_.size()));
  std::unique_lock<std::mutex> lock(shared.mutex);
  shared.job = &job;
  shared.count = count;
  shared.next = 0;
  shared.unfinished = count;
  shared.calls = woken;
  lock.unlock();
  for (int k = 0; k < woken; ++k) {
    shared.wakeHelpers.notify_one();
  }
  lock.lock();
  TakeJobs(shared, lock);
  // Jobs taken by the kept threads may still run; the last of them to return wakes this one.
  shared.runFinished.wait(lock, [&shared] { return shared.unfinished == 0; });
  // A thread woken too late for this run must not take a job of the next uninvited.
  shared.calls = 0;
  shared.job = nullptr;
}
