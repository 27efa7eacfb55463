// The processors the process may keep busy: the quota text of a control group, and the affinity
// mask of the process itself.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <string_view>

#include "platform/Processors.h"

namespace {

TEST(Processors, AQuotaGivesItsWholeProcessors) {
  struct Case {
    std::string_view text;
    int processors;
  };
  const Case cases[] = {
      {"max 100000\n", 0},        {"200000 100000\n", 2},  {"150000 100000", 1},
      {"50000 100000\n", 1},      {"1600000 100000\n", 16}, {"100000 50000\n", 2},
      {"", 0},                    {"max", 0},               {"abc 100000\n", 0},
      {"100000 0\n", 0},          {"-1 100000\n", 0},       {"100000 100000 7\n", 0},
      {"100000x 100000\n", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ProcessorsInQuota(c.text), c.processors) << '"' << c.text << '"';
  }
}

// Pinned to one processor, then to two where the machine has them, as taskset pins a program.
TEST(Processors, TheAffinityMaskBoundsTheCount) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  // Unpinned, the count is the mask's or the control group's quota, whichever is smaller.
  const int unpinned = platform::UsableProcessors();
  EXPECT_GE(unpinned, 1);
  EXPECT_LE(unpinned, CPU_COUNT(&original));
  int pinned = 0;
  cpu_set_t pin;
  CPU_ZERO(&pin);
  for (std::size_t cpu = 0; cpu < CPU_SETSIZE && pinned < 2; ++cpu) {
    if (CPU_ISSET(cpu, &original)) {
      CPU_SET(cpu, &pin);
      ++pinned;
      ASSERT_EQ(sched_setaffinity(0, sizeof pin, &pin), 0);
      EXPECT_EQ(platform::UsableProcessors(), std::min(pinned, unpinned));
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

}  // namespace
