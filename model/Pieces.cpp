#include "model/Pieces.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <boost/math/tools/minima.hpp>

#include "model/AssuredExtreme.h"
#include "model/CurrentRegion.h"

namespace {

// A fine sampling of the whole interval for the smallest and largest radius of a slice: at least
// kExtremumStepsOverAll steps over [a, b], and never fewer than kExtremumStepsPerSlice in a
// slice, its ends sampled too. Brent's method then refines the best sample between its
// neighbours.
constexpr int kExtremumStepsOverAll = 128;
constexpr int kExtremumStepsPerSlice = 4;
// Brent's method is good to about half the digits of a double; more cannot be asked of it.
constexpr int kBrentBits = std::numeric_limits<double>::digits / 2;
constexpr std::uintmax_t kBrentIterations = 60;
// How far inside a slice, in sample steps, the probe beside an end looks.
constexpr double kProbeStep = 1.0 / 1024.0;

double OuterRadius(double x) {
  return std::fabs(OuterCurve(x));
}

// A curve's radii at the two ends of a slice, taken once and shared with the neighbours.
struct SliceRadii {
  double left;
  double right;
};

// The smallest value of curve over [x0, x1], or the largest when `largest`: the best of the
// samples (the ends among them, whose values the caller has), or the better point Brent's method
// finds between the samples either side of it. Where the best sample is an end, the curve's
// extreme over the slice is that end unless the curve goes further just inside it: one probe
// tells, and only then does Brent's method look between the end and its neighbour. (Brent's
// method takes its bracket to hold one turn of the curve; the probe asks no more than that.)
double SampledExtreme(double (*curve)(double), double x0, double x1, const SliceRadii& ends,
                      int intervals, bool largest) {
  const double sign = largest ? -1.0 : 1.0;
  const auto value = [curve, sign](double x) { return sign * curve(x); };
  const double h = (x1 - x0) / intervals;
  int best = 0;
  double bestValue = sign * ends.left;
  for (int j = 1; j <= intervals; ++j) {
    const double v = j == intervals ? sign * ends.right : value(x0 + j * h);
    if (v < bestValue) {
      best = j;
      bestValue = v;
    }
  }
  if (best == 0 || best == intervals) {
    const double probe = best == 0 ? x0 + h * kProbeStep : x1 - h * kProbeStep;
    if (!(value(probe) < bestValue)) {
      return sign * bestValue;
    }
  }
  const double low = best == 0 ? x0 : x0 + (best - 1) * h;
  const double high = best == intervals ? x1 : x0 + (best + 1) * h;
  std::uintmax_t iterations = kBrentIterations;
  const std::pair<double, double> found =
      boost::math::tools::brent_find_minima(value, low, high, kBrentBits, iterations);
  return sign * std::min(bestValue, found.second);
}

// The extreme the samples find, made sure of where the curve has bounds (model/AssuredExtreme.h).
double Extreme(double (*curve)(double), CurveBounds bounds, double x0, double x1,
               const SliceRadii& ends, int intervals, bool largest) {
  return AssuredExtreme(curve, bounds, x0, x1,
                        SampledExtreme(curve, x0, x1, ends, intervals, largest), largest);
}

// The radius of a cylinder over x0..x1 by a rule that picks one (every pick but Sloped), of the
// outer curve or of a washer's inner one.
double PickedRadius(RulePick pick, double (*curve)(double), CurveBounds bounds, double x0,
                    double x1, const SliceRadii& ends, int intervals, bool inner) {
  switch (pick) {
    case RulePick::Sloped:
      break;
    case RulePick::Mean:
      return (ends.left + ends.right) * 0.5;
    case RulePick::Smaller:
      return std::min(ends.left, ends.right);
    case RulePick::AtLeft:
      return ends.left;
    case RulePick::AtRight:
      return ends.right;
    case RulePick::AtMiddle:
      return curve(x0 + (x1 - x0) * 0.5);
    case RulePick::Smallest:
      // The hole of a lower sum is as wide as it may be, that of an upper one as narrow.
      return Extreme(curve, bounds, x0, x1, ends, intervals, inner);
    case RulePick::Largest:
      return Extreme(curve, bounds, x0, x1, ends, intervals, !inner);
  }
  assert(false && "PickedRadius: a sloped rule has two radii, not one");
  return ends.left;
}

}  // namespace

void ApproximationPieces(std::int16_t approximation, int cylinders, ApproximationPiece* pieces) {
  assert(cylinders >= 1 && cylinders <= kMaxPieces && "ApproximationPieces needs 1..99 cylinders");
  const bool washers = HasInnerCurve();
  const ApproximationRule& rule = RuleOf(approximation);
  const int intervals =
      std::max(kExtremumStepsPerSlice, (kExtremumStepsOverAll + cylinders - 1) / cylinders);
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / cylinders;
  double x = from;
  double left = OuterRadius(x);
  double innerLeft = washers ? InnerCurve(x) : 0.0;
  for (int i = 0; i < cylinders; ++i) {
    const double next = x + dx;
    const double right = OuterRadius(next);
    const double innerRight = washers ? InnerCurve(next) : 0.0;
    ApproximationPiece& piece = pieces[i];
    piece.x0 = x;
    piece.x1 = next;
    if (rule.pick == RulePick::Sloped) {
      piece.r0 = left;
      piece.r1 = right;
      piece.q0 = innerLeft;
      piece.q1 = innerRight;
    } else {
      const double r = PickedRadius(rule.pick, OuterRadius, OuterRadiusBounds, x, next,
                                    {left, right}, intervals, false);
      double q = 0.0;
      if (washers) {
        q = PickedRadius(rule.pick, InnerCurve, InnerCurveBounds, x, next,
                         {innerLeft, innerRight}, intervals, true);
        // The largest inner value of a lower sum may pass the smallest outer one over a slice
        // where the curves come close; the piece then holds nothing rather than less than
        // nothing.
        if (rule.kind == RuleKind::NamedSum) {
          q = std::min(r, q);
        }
      }
      piece.r0 = piece.r1 = r;
      piece.q0 = piece.q1 = q;
    }
    x = next;
    left = right;
    innerLeft = innerRight;
  }
}
