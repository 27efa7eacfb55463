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
// The processor time per frame allowed to bands, as a multiple of one band's: a second thread
// may cost a little, as its frame comes sooner, but not what the system could give other work.
// Under 1.3, so that the tries of a number beyond it still leave the frames within 1.3 together.
constexpr double kCpuBudget = 1.2;
// A number beyond the budget is tried in one of this many rounds of tries.
constexpr int kRoundsBeyondBudget = 4;

}  // namespace

int BandChooser::Choose(int most) {
  most = std::clamp(most, 1, kMostBands);
  if (current_ == 0) {
    current_ = most;
  }
  current_ = std::min(current_, most);
  // The frame after the first tries one band, as long as it has not been timed: the other numbers
  // are measured against it, and until then none is known to stay within the budget.
  if (frame_ > 0 && timePerWork_[1] == 0.0) {
    ++frame_;
    trying_ = true;
    tried_ = 1;
    return 1;
  }
  // The fastest seen of the current number, its two neighbours, one band and the most bands; a
  // current number not yet timed is kept until it is. One band and the most are among them
  // because the times need not fall or rise evenly: on a loaded machine seven bands may be as
  // slow as eight and one band faster than both, and once the load has gone eight are fastest
  // again, however slow two were.
  // A number beyond the budget gives way to one band.
  int best = WithinBudget(current_) ? current_ : 1;
  for (const int bands : {current_ - 1, current_ + 1, 1, most}) {
    if (bands < 1 || bands > most || !WithinBudget(bands)) {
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
  const int round = frame_ / kTryEvery;
  int tried = most;
  switch (round % 4) {
    case 0:
      tried = std::min(current_ + 1, most);
      break;
    case 1:
      tried = std::max(current_ - 1, 1);
      break;
    case 2:
      tried = 1;
      break;
    default:
      break;
  }
  // A number last seen beyond the budget is tried again only every few rounds: its threads' costs
  // change little with the load, and each try spends them.
  if (!WithinBudget(tried) && (round / 4) % kRoundsBeyondBudget != 0) {
    trying_ = false;
    return current_;
  }
  tried_ = tried;
  return tried;
}

bool BandChooser::WithinBudget(int bands) const {
  const double one = cpuPerWork_[1];
  const double many = cpuPerWork_[static_cast<std::size_t>(bands)];
  return bands == 1 || one == 0.0 || many == 0.0 || many <= kCpuBudget * one;
}

void BandChooser::Record(int bands, double seconds, double cpuSeconds, std::int64_t work) {
  if (bands < 1 || bands > kMostBands || work <= 0 || seconds < 0.0 || cpuSeconds < 0.0) {
    return;
  }
  // A frame with less work than its bands need draws fewer: the fewer are then the number in use.
  if (!trying_ && bands < current_) {
    current_ = bands;
  }
  const auto smooth = [work](double& kept, double value) {
    const double now = value / static_cast<double>(work);
    kept = kept == 0.0 ? now : kept + kNewWeight * (now - kept);
  };
  smooth(timePerWork_[static_cast<std::size_t>(bands)], seconds);
  smooth(cpuPerWork_[static_cast<std::size_t>(bands)], cpuSeconds);
  // A try that drew fewer bands than it asked for times the number asked for too: asked for
  // again, it would draw as many.
  if (trying_ && tried_ > bands && tried_ <= kMostBands) {
    smooth(timePerWork_[static_cast<std::size_t>(tried_)], seconds);
    smooth(cpuPerWork_[static_cast<std::size_t>(tried_)], cpuSeconds);
  }
}
