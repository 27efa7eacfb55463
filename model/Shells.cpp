#include "model/Shells.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "model/AssuredExtreme.h"
#include "model/CurrentRegion.h"
#include "settings/ViewSettings.h"

namespace {

// Lower and Upper: h is sampled at this many equal steps over the slice, and the best sample's
// neighbourhood is then narrowed by golden-section search, so that an extreme between two
// samples (the top of y = x - x^2 inside a slice) is still found closely.
constexpr int kExtremeSamples = 32;
constexpr int kGoldenSteps = 40;

// The smallest (sign 1) or largest (sign -1) of h over [x0, x1], including both ends.
double Extreme(double x0, double x1, double sign) {
  const double step = (x1 - x0) / kExtremeSamples;
  int best = 0;
  double bestValue = sign * RegionHeight(x0);
  for (int k = 1; k <= kExtremeSamples; ++k) {
    const double value = sign * RegionHeight(k == kExtremeSamples ? x1 : x0 + k * step);
    if (value < bestValue) {
      bestValue = value;
      best = k;
    }
  }
  double lo = std::max(x0, x0 + (best - 1) * step);
  double hi = std::min(x1, x0 + (best + 1) * step);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int k = 0; k < kGoldenSteps; ++k) {
    const double p = hi - ratio * (hi - lo);
    const double q = lo + ratio * (hi - lo);
    if (sign * RegionHeight(p) < sign * RegionHeight(q)) {
      hi = q;
    } else {
      lo = p;
    }
  }
  const double found = sign * RegionHeight((lo + hi) / 2.0);
  // Made sure of where the curves have bounds, so that a spike between the samples is found.
  return AssuredExtreme(RegionHeight, RegionHeightBounds, x0, x1,
                        sign * std::min(bestValue, found), sign < 0.0);
}

// The height of a shell over x0..x1 by a rule that picks one (every pick but Sloped), from the
// heights h0 and h1 at its ends.
double PickedHeight(RulePick pick, double x0, double x1, double h0, double h1) {
  switch (pick) {
    case RulePick::Sloped:
      break;
    case RulePick::Mean:
      return (h0 + h1) * 0.5;
    case RulePick::Smaller:
      return std::min(h0, h1);
    case RulePick::AtLeft:
      return h0;
    case RulePick::AtRight:
      return h1;
    case RulePick::AtMiddle:
      return RegionHeight((x0 + x1) * 0.5);
    case RulePick::Smallest:
      return Extreme(x0, x1, 1.0);
    case RulePick::Largest:
      return Extreme(x0, x1, -1.0);
  }
  assert(false && "PickedHeight: a sloped top has two heights, not one");
  return h0;
}

}  // namespace

double RegionHeight(double x) {
  return std::fabs(OuterCurve(x)) - (HasInnerCurve() ? InnerCurve(x) : 0.0);
}

void ApproximationShells(std::int16_t approximation, int count, Shell* shells) {
  assert(count >= 1 && count <= kMaxPieces && "ApproximationShells needs 1..99 shells");
  const ApproximationRule& rule = RuleOf(approximation);
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / count;
  // Left of the axis (b <= 0) the slice nearest it is the last one.
  const bool leftOfAxis = RegionTo() <= 0.0 && from < 0.0;
  double x = from;
  for (int i = 0; i < count; ++i) {
    const double next = x + dx;
    Shell& shell = shells[leftOfAxis ? count - 1 - i : i];
    shell.x0 = x;
    shell.x1 = next;
    const double nearX = leftOfAxis ? next : x;
    const double farX = leftOfAxis ? x : next;
    shell.r0 = std::fabs(nearX);
    shell.r1 = std::fabs(farX);
    if (rule.pick == RulePick::Sloped) {
      const bool inner = HasInnerCurve();
      shell.bottom0 = inner ? InnerCurve(nearX) : 0.0;
      shell.bottom1 = inner ? InnerCurve(farX) : 0.0;
      shell.top0 = std::fabs(OuterCurve(nearX));
      shell.top1 = std::fabs(OuterCurve(farX));
    } else {
      const double h = PickedHeight(rule.pick, x, next, RegionHeight(x), RegionHeight(next));
      shell.bottom0 = 0.0;
      shell.bottom1 = 0.0;
      shell.top0 = h;
      shell.top1 = h;
    }
    x = next;
  }
}

ShellCounts CurrentShellCounts() {
  const int cylinders = viewSettings.cylinders;
  const int target = viewSettings.targetCylinders;
  const bool growing = target > cylinders && target <= kCylindersMax;
  return {growing ? target : cylinders, cylinders};
}

double ShellVolume(const Shell& shell) {
  // The height r -> top - bottom is straight between the radii: h0 + slope (r - r0).
  const double r0 = shell.r0;
  const double r1 = shell.r1;
  const double h0 = shell.top0 - shell.bottom0;
  const double h1 = shell.top1 - shell.bottom1;
  const double width = r1 - r0;
  if (!(width > 0.0)) {
    return 0.0;
  }
  const double slope = (h1 - h0) / width;
  const double squares = (r1 * r1 - r0 * r0) / 2.0;
  const double cubes = (r1 * r1 * r1 - r0 * r0 * r0) / 3.0;
  return 2.0 * std::numbers::pi * (h0 * squares + slope * (cubes - r0 * squares));
}
