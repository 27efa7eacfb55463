// The pool of threads that draws the bands of a large picture: every job of a run taken exactly
// once, whatever the number of jobs and threads, and the threads asleep between runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "render/BandPool.h"

namespace {

// Runs of every size from one job to more jobs than threads, again and again, the jobs of
// different lengths so that threads finish in every order.
TEST(BandPool, EveryJobOfARunIsTakenOnce) {
  BandPool pool;
  std::vector<std::atomic<int>> taken(9);
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + round % 9;
    for (std::atomic<int>& t : taken) {
      t.store(0);
    }
    pool.Run(count, [&](int k) {
      volatile int spin = 0;
      for (int i = 0; i < (k * 37 + round) % 5 * 2000; ++i) {
        spin = spin + 1;
      }
      taken[static_cast<std::size_t>(k)].fetch_add(1);
    });
    for (int k = 0; k < 9; ++k) {
      ASSERT_EQ(taken[static_cast<std::size_t>(k)].load(), k < count ? 1 : 0)
          << "job " << k << " of " << count << ", round " << round;
    }
  }
}

// A run returns only once its slowest job has returned, whichever thread took it.
TEST(BandPool, ARunWaitsForItsSlowestJob) {
  BandPool pool;
  std::atomic<int> finished{0};
  pool.Run(3, [&](int k) {
    if (k == 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    finished.fetch_add(1);
  });
  EXPECT_EQ(finished.load(), 3);
}

// Between runs the kept threads sleep: the process's processor time hardly grows while the
// calling thread sleeps, where threads that watched for work would spend it all.
TEST(BandPool, ThreadsSleepBetweenRuns) {
  BandPool pool;
  for (int round = 0; round < 20; ++round) {
    pool.Run(8, [](int) {});
  }
  const std::clock_t before = std::clock();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double spentSeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
  EXPECT_LT(spentSeconds, 0.05);
}

}  // namespace
