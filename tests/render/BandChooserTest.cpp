// The number of bands a large frame is drawn in, found from the times of the frames before it:
// machines on which a given number is fastest, and a load that comes and goes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/BandChooser.h"

namespace {

// A machine on which a frame of `bands` bands takes |bands - fastest| + 1 time units per unit of
// work, up to `most` bands; or, flat, 1 unit at the fastest number and 5 at every other, so that
// no neighbour of the most bands is faster than they are.
struct Machine {
  const char* name;
  int most;
  int fastest;
  bool flat = false;
};

double TimePerWork(const Machine& machine, int bands) {
  if (machine.flat) {
    return bands == machine.fastest ? 1.0 : 5.0;
  }
  return std::abs(bands - machine.fastest) + 1.0;
}

// Draws `frames` frames on the machine; answers how many of the last 64 took its fastest number.
int FramesAtTheFastest(BandChooser& chooser, const Machine& machine, int frames) {
  int fastest = 0;
  for (int frame = 0; frame < frames; ++frame) {
    const int bands = chooser.Choose(machine.most);
    EXPECT_GE(bands, 1);
    EXPECT_LE(bands, machine.most);
    chooser.Record(bands, TimePerWork(machine, bands) * 1000.0, 1000);
    if (frame >= frames - 64 && bands == machine.fastest) {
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
    EXPECT_GE(FramesAtTheFastest(chooser, machine, 200), machine.most == 1 ? 64 : 56);
  }
}

// The load changes while the viewer runs: the choice follows it down and back up.
TEST(BandChooser, FollowsALoadThatComesAndGoes) {
  BandChooser chooser;
  EXPECT_GE(FramesAtTheFastest(chooser, {"quiet", 8, 8}, 200), 56);
  EXPECT_GE(FramesAtTheFastest(chooser, {"loaded", 8, 1}, 400), 56);
  EXPECT_GE(FramesAtTheFastest(chooser, {"quiet again", 8, 8}, 400), 56);
}

}  // namespace
