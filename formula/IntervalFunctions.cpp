#include "formula/IntervalFunctions.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "text/DecimalBounds.h"

namespace {

namespace bn = boost::numeric;

Interval Bounds(std::string_view digits, double nearest) {
  const text::DecimalBounds bounds = text::BoundsOfDecimal(digits, nearest);
  return Interval(bounds.low, bounds.high);
}

// Beyond this magnitude the count of half turns is left to Boost.Interval's own reduction.
constexpr double kLargestReduced = 0x1p20;

// The points first + k pi that may lie within [low, high], k from the first to the last.
struct Multiples {
  double first;
  double last;
};

Multiples MultiplesWithin(const Interval& first, double low, double high) {
  const Interval pi = Pi();
  return {std::floor(((Interval(low) - first) / pi).lower()),
          std::ceil(((Interval(high) - first) / pi).upper())};
}

bool MayLieWithin(const Interval& point, double low, double high) {
  return point.upper() >= low && point.lower() <= high;
}

// sin (or cos, as sin shifted by pi/2) over [low, high]: the C library's values at the ends,
// widened, and 1 or -1 where a maximum or minimum may lie inside.
Interval SinOrCos(const Interval& v, bool cosine) {
  const double low = v.lower();
  const double high = v.upper();
  if (!(std::fabs(low) < kLargestReduced && std::fabs(high) < kLargestReduced)) {
    return cosine ? bn::cos(v) : bn::sin(v);
  }
  // The extremes: of sin at pi/2 + k pi, of cos at k pi; maxima for even k.
  const Interval first = cosine ? Interval(0.0) : Pi() / 2.0;
  const Multiples k = MultiplesWithin(first, low, high);
  if (k.last - k.first > 4.0) {
    return Interval(-1.0, 1.0);
  }
  interval_rounding::Rounding rounding;
  double lowest = cosine ? std::fmin(rounding.cos_down(low), rounding.cos_down(high))
                         : std::fmin(rounding.sin_down(low), rounding.sin_down(high));
  double highest = cosine ? std::fmax(rounding.cos_up(low), rounding.cos_up(high))
                          : std::fmax(rounding.sin_up(low), rounding.sin_up(high));
  for (double n = k.first; n <= k.last; ++n) {
    if (MayLieWithin(first + n * Pi(), low, high)) {
      if (std::fmod(n, 2.0) == 0.0) {
        highest = 1.0;
      } else {
        lowest = -1.0;
      }
    }
  }
  return Interval(lowest, highest);
}

}  // namespace

Interval Sin(const Interval& v) {
  return SinOrCos(v, false);
}

Interval Cos(const Interval& v) {
  return SinOrCos(v, true);
}

Interval Tan(const Interval& v) {
  const double low = v.lower();
  const double high = v.upper();
  if (!(std::fabs(low) < kLargestReduced && std::fabs(high) < kLargestReduced)) {
    return bn::tan(v);
  }
  // Poles at pi/2 + k pi; between two of them tan rises.
  const Interval first = Pi() / 2.0;
  const Multiples k = MultiplesWithin(first, low, high);
  if (k.last - k.first > 4.0) {
    return Interval::whole();
  }
  for (double n = k.first; n <= k.last; ++n) {
    if (MayLieWithin(first + n * Pi(), low, high)) {
      return Interval::whole();
    }
  }
  interval_rounding::Rounding rounding;
  return Interval(rounding.tan_down(low), rounding.tan_up(high));
}

Interval Pi() {
  static const Interval pi = Bounds(kPiDigits, 3.141592653589793);
  return pi;
}

Interval E() {
  static const Interval e = Bounds(kEDigits, 2.718281828459045);
  return e;
}
