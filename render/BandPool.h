// A few threads kept for the whole run that draw the bands of a large picture. A frame hands
// them its jobs and waits; no thread is started per frame. The threads are stopped and joined
// when the pool is destroyed at exit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class BandPool {
 public:
  BandPool() = default;
  // Stops every thread and joins it.
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  // Runs job(0) .. job(count - 1), each once, on threads - 1 of the pool's threads and the
  // calling one, and returns when all have returned. Jobs are taken in order as threads come
  // free. The pool grows to the threads asked for and keeps them for later calls.
  void Run(int count, int threads, const std::function<void(int)>& job);

 private:
  void Work(const std::stop_token& stop);
  // Takes jobs of the present run until none is left; called with the lock held.
  void TakeJobs(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int unfinished_ = 0;
  std::uint64_t run_ = 0;  // counts the runs, so that a thread takes part in each once at most
  int helpers_ = 0;        // the pool threads the present run may use
  int joined_ = 0;         // the pool threads that have joined the present run
  std::vector<std::jthread> threads_;
};
