// A few threads kept for the whole run that draw the bands of a large picture. A frame hands
// them their jobs and waits; no thread is started per frame. Between jobs every thread sleeps on
// a condition variable: a thread that spins takes the processor from the other work of a loaded
// machine, and the system then runs it late. The threads are stopped and joined when the pool is
// destroyed at exit.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BandPool {
 public:
  BandPool();
  // Stops every thread and joins it.
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  // Runs job(0) .. job(count - 1), each once, and returns when all have returned. The calling
  // thread and up to count - 1 kept threads take the jobs in order, each the next one not yet
  // taken when it is free: a thread the system runs late takes fewer or none, and at worst the
  // calling thread runs them all, so a run is never much slower than the calling thread alone.
  // The pool grows to the threads asked for (as far as the system starts them) and keeps them
  // for later calls.
  void Run(int count, const std::function<void(int)>& job);

  // What the threads share, every field guarded by the mutex.
  struct Shared {
    std::mutex mutex;
    std::condition_variable wakeHelpers;
    std::condition_variable runFinished;
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    int next = 0;        // the next job to take
    int unfinished = 0;  // jobs not yet returned
    // The kept threads still to wake for the run: each takes one as it wakes, so that a run of
    // two jobs wakes one thread, not all of them.
    int calls = 0;
    bool stopping = false;
  };

 private:
  // Drops what the threads of a parent process shared, in a child made by fork.
  void StartOverIfForked();

  std::vector<std::thread> helpers_;
  std::unique_ptr<Shared> shared_;
  // Set once a forked child has dropped the records of its parent's threads and made its own.
  bool ownThreads_ = false;
  // Set once the system refused a thread (as WebAssembly without threads does): from then on the
  // calling thread runs the jobs no kept thread takes.
  bool noMoreThreads_ = false;
};
