#include "render/BandChooser.h"

#include <algorithm>

namespace {

// Every kTryEvery-th frame tries another number than the current one: often enough to follow a
// load that comes and goes within a few seconds at 60 frames a second, seldom enough that a
// worse try costs little.
constexpr int kTryEvery = 16;
// The weight of the newest frame in the smoothed time: a few frames outweigh one delayed by
// chance.
constexpr double kNewWeight = 0.25;

}  // namespace

int BandChooser::Choose(int most) {
  most = std::clamp(most, 1, kMostBands);
  if (current_ == 0) {
    current_ = most;
  }
  current_ = std::min(current_, most);
  // The fastest seen of the current number, its two neighbours, one band and the most bands; a
  // current number not yet timed is kept until it is. One band and the most are among them
  // because the times need not fall or rise evenly: on a loaded machine seven bands may be as
  // slow as eight and one band faster than both, and once the load has gone eight are fastest
  // again, however slow two were.
  int best = current_;
  for (const int bands : {current_ - 1, current_ + 1, 1, most}) {
    if (bands < 1 || bands > most) {
      continue;
    }
    const double time = timePerWork_[static_cast<std::size_t>(bands)];
    const double bestTime = timePerWork_[static_cast<std::size_t>(best)];
    if (time != 0.0 && bestTime != 0.0 && time < bestTime) {
      best = bands;
    }
  }
  current_ = best;
  ++frame_;
  trying_ = frame_ % kTryEvery == 0;
  if (!trying_) {
    return current_;
  }
  // The tries go round: one more, one fewer, one band, the most bands.
  switch ((frame_ / kTryEvery) % 4) {
    case 0:
      return std::min(current_ + 1, most);
    case 1:
      return std::max(current_ - 1, 1);
    case 2:
      return 1;
    default:
      return most;
  }
}

void BandChooser::Record(int bands, double seconds, std::int64_t work) {
  if (bands < 1 || bands > kMostBands || work <= 0 || seconds < 0.0) {
    return;
  }
  // A frame with less work than its bands need draws fewer: the fewer are then the number in use.
  if (!trying_ && bands < current_) {
    current_ = bands;
  }
  double& kept = timePerWork_[static_cast<std::size_t>(bands)];
  const double now = seconds / static_cast<double>(work);
  kept = kept == 0.0 ? now : kept + kNewWeight * (now - kept);
}
