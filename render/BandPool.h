// A few threads kept for the whole run that draw the bands of a large picture. A frame hands
// them their jobs and waits; no thread is started per frame. The threads are stopped and joined
// when the pool is destroyed at exit.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class BandPool {
 public:
  BandPool() = default;
  // Stops every thread and joins it.
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  // Runs job(0) on the calling thread and job(1) .. job(count - 1) each on a thread of its own
  // (those the system would not start, on the calling thread after job(0)), and returns when
  // all have returned. The pool grows to the threads asked for and keeps them
  // for later calls; between calls they sleep.
  void Run(int count, const std::function<void(int)>& job);

 public:
  // One kept thread. go is the number of the run it is to take part in, done the last run it
  // finished; each waits on the other through the atomics, which is all the handing over there
  // is.
  struct Helper {
    std::atomic<std::uint32_t> go{0};
    std::atomic<std::uint32_t> done{0};
    std::thread thread;  // joined by the pool before the atomics it uses go
  };

 private:
  void Work(Helper& helper, int index);

  std::vector<std::unique_ptr<Helper>> helpers_;
  // Set once a forked child has dropped the records of its parent's threads and made its own.
  bool ownThreads_ = false;
  const std::function<void(int)>* job_ = nullptr;
  std::uint32_t run_ = 0;
  std::atomic<bool> stopping_{false};
  // Set once the system refused a thread (as WebAssembly without threads does): from then on the
  // calling thread draws the bands no kept thread takes.
  bool noMoreThreads_ = false;
};
