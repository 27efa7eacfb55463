#include "render/BandPool.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// A process made by fork holds none of its parent's threads, only their records: a pool there
// must neither wait for them nor join them. (Tests fork children that draw and exit.)
std::atomic<bool> forkedChild{false};

[[maybe_unused]] const int kForkWatch =
    pthread_atfork(nullptr, nullptr, [] { forkedChild.store(true); });

// A frame hands out its jobs a few times in quick succession, and a thread woken from sleep may
// wait long for a processor on a busy machine: so before sleeping, a thread that waits watches
// the value for a while.
constexpr auto kWatchTime = std::chrono::microseconds(200);

// Returns once value differs from old, which it answers.
std::uint32_t WaitForChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  const auto until = std::chrono::steady_clock::now() + kWatchTime;
  for (int k = 0;; ++k) {
    const std::uint32_t now = value.load(std::memory_order_acquire);
    if (now != old) {
      return now;
    }
    if (k % 64 == 63 && std::chrono::steady_clock::now() > until) {
      break;
    }
  }
  for (std::uint32_t now = value.load(std::memory_order_acquire);;
       now = value.load(std::memory_order_acquire)) {
    if (now != old) {
      return now;
    }
    value.wait(old, std::memory_order_acquire);
  }
}

}  // namespace

// The records of threads a forked child does not have, kept reachable and never destroyed.
void ForgetInheritedHelpers(std::vector<std::unique_ptr<BandPool::Helper>>* helpers) {
  static auto* const orphans = new std::vector<std::unique_ptr<BandPool::Helper>>;
  for (std::unique_ptr<BandPool::Helper>& helper : *helpers) {
    orphans->push_back(std::move(helper));
  }
  helpers->clear();
}

BandPool::~BandPool() {
  if (forkedChild.load() && !ownThreads_) {
    ForgetInheritedHelpers(&helpers_);
    return;
  }
  stopping_.store(true);
  for (const std::unique_ptr<Helper>& helper : helpers_) {
    helper->go.fetch_add(1, std::memory_order_release);
    helper->go.notify_one();
  }
  for (const std::unique_ptr<Helper>& helper : helpers_) {
    helper->thread.join();
  }
  helpers_.clear();
}

void BandPool::Run(int count, const std::function<void(int)>& job) {
  if (forkedChild.load() && !ownThreads_) {
    ForgetInheritedHelpers(&helpers_);
    ownThreads_ = true;
  }
  while (static_cast<int>(helpers_.size()) < count - 1 && !noMoreThreads_) {
    auto helper = std::make_unique<Helper>();
    Helper* const kept = helper.get();
    const int index = static_cast<int>(helpers_.size()) + 1;
    try {
      kept->thread = std::thread([this, kept, index] { Work(*kept, index); });
    } catch (const std::system_error&) {
      noMoreThreads_ = true;
      break;
    }
    helpers_.push_back(std::move(helper));
  }
  const int helped = std::min(count, static_cast<int>(helpers_.size()) + 1);
  job_ = &job;
  // Run numbers wrap around; they are only ever compared for being different.
  ++run_;
  for (int k = 1; k < helped; ++k) {
    Helper& helper = *helpers_[static_cast<std::size_t>(k - 1)];
    helper.go.store(run_, std::memory_order_release);
    helper.go.notify_one();
  }
  job(0);
  for (int k = helped; k < count; ++k) {
    job(k);
  }
  for (int k = 1; k < helped; ++k) {
    Helper& helper = *helpers_[static_cast<std::size_t>(k - 1)];
    // done holds the run before this one until the helper finishes this one.
    std::uint32_t done = helper.done.load(std::memory_order_acquire);
    while (done != run_) {
      done = WaitForChange(helper.done, done);
    }
  }
  job_ = nullptr;
}

void BandPool::Work(Helper& helper, int index) {
  std::uint32_t seen = 0;
  while (true) {
    seen = WaitForChange(helper.go, seen);
    if (stopping_.load()) {
      return;
    }
    (*job_)(index);
    helper.done.store(seen, std::memory_order_release);
    helper.done.notify_one();
  }
}
