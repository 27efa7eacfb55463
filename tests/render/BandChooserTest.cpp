// The number of bands a large frame is drawn in, found from the times of the frames before it:
// machines on which a given number is fastest, and a load that comes and goes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/BandChooser.h"

namespace {

// A machine on which a frame of `bands` bands takes |bands - fastest| + 1 time units per unit of
// work, up to `most` bands; or, flat, 1 unit at the fastest number and 5 at every other, so that
// no neighbour of the most bands is faster than they are. Every band beyond the first adds
// `extraCpu` of one band's processor time.
struct Machine {
  const char* name;
  int most;
  int fastest;
  bool flat = false;
  double extraCpu = 0.0;
};

double TimePerWork(const Machine& machine, int bands) {
  if (machine.flat) {
    return bands == machine.fastest ? 1.0 : 5.0;
  }
  return std::abs(bands - machine.fastest) + 1.0;
}

double CpuPerWork(const Machine& machine, int bands) {
  return TimePerWork(machine, 1) * (1.0 + machine.extraCpu * (bands - 1));
}

// Draws `frames` frames on the machine; answers how many of the last 64 took `expected` bands
// (0: its fastest number).
int FramesAt(BandChooser& chooser, const Machine& machine, int frames, int expected = 0) {
  expected = expected == 0 ? machine.fastest : expected;
  int fastest = 0;
  for (int frame = 0; frame < frames; ++frame) {
    const int bands = chooser.Choose(machine.most);
    EXPECT_GE(bands, 1);
    EXPECT_LE(bands, machine.most);
    const double seconds = TimePerWork(machine, bands) * 1000.0;
    chooser.Record(bands, seconds, CpuPerWork(machine, bands) * 1000.0, 1000);
    if (frame >= frames - 64 && bands == expected) {
      ++fastest;
    }
  }
  return fastest;
}

TEST(BandChooser, SettlesOnTheFastestNumberTryingItsNeighboursNowAndThen) {
  const Machine machines[] = {
      {"quiet, eight processors", 8, 8},
      {"loaded: one band is fastest", 8, 1},
      {"two processors", 2, 2},
      {"pinned to three of eight", 8, 3},
      {"one processor", 1, 1},
      {"loaded: one band fastest, seven as slow as eight", 8, 1, true},
  };
  for (const Machine& machine : machines) {
    SCOPED_TRACE(machine.name);
    BandChooser chooser;
    // One frame in eight tries a neighbour.
    EXPECT_GE(FramesAt(chooser, machine, 200), machine.most == 1 ? 64 : 56);
  }
}

// The load changes while the viewer runs: the choice follows it down and back up.
TEST(BandChooser, FollowsALoadThatComesAndGoes) {
  BandChooser chooser;
  EXPECT_GE(FramesAt(chooser, {"quiet", 8, 8}, 200), 56);
  EXPECT_GE(FramesAt(chooser, {"loaded", 8, 1}, 400), 56);
  EXPECT_GE(FramesAt(chooser, {"quiet again", 8, 8}, 400), 56);
}

// Where a band is drawn fast, the threads' own costs outweigh what they save: more bands may
// still finish sooner, but only those within the processor time allowed beside one band are
// taken, the fastest of them.
TEST(BandChooser, TakesOnlyBandsWithinTheProcessorTimeOfOneBand) {
  struct Case {
    Machine machine;
    int expected;
  };
  const Case cases[] = {
      {{"each band beyond the first costs a quarter more", 8, 8, false, 0.25}, 1},
      {{"two bands cost 15 % more, three 30 %", 8, 8, false, 0.15}, 2},
      {{"bands cost nothing more", 8, 8, false, 0.0}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine.name);
    BandChooser chooser;
    EXPECT_GE(FramesAt(chooser, c.machine, 400, c.expected), 56);
  }
}

}  // namespace
