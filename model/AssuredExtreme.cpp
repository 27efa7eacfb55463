#include "model/AssuredExtreme.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/CurrentRegion.h"

namespace {

// A part may pass the value found by no more than this share of its magnitude before it is
// looked into; what lies within is rounding of the search, not a missed extreme.
constexpr double kSlack = 1e-9;
// The parts looked into at most in one slice, and the narrowest one halved, as a share of the
// slice: a spike a millionth of the slice wide is found with room to spare.
constexpr int kMostParts = 4000;
constexpr double kNarrowestPart = 1e-13;

}  // namespace

double AssuredExtreme(double (*curve)(double), CurveBounds bounds, double x0, double x1,
                      double found, bool largest) {
  const double sign = largest ? 1.0 : -1.0;
  // In the sign's terms the search is for the largest: a part may pass `best` where its bound
  // is above it.
  double best = sign * found;
  const auto passes = [&](double value) {
    return value > best + kSlack * std::max(std::fabs(best), 1e-300);
  };
  const auto mayPass = [&](const Interval& range) {
    return passes(largest ? range.upper() : -range.lower());
  };
  std::vector<std::pair<double, double>> parts = {{x0, x1}};
  const double narrowest = kNarrowestPart * (x1 - x0);
  for (int looked = 0; !parts.empty() && looked < kMostParts; ++looked) {
    const auto [a, b] = parts.back();
    parts.pop_back();
    Interval range;
    if (!bounds(Interval(a, b), &range)) {
      return sign * best;
    }
    if (!mayPass(range)) {
      continue;
    }
    const double middle = a + (b - a) / 2.0;
    const double value = sign * curve(middle);
    // Only a value that passes by more than the slack replaces the one found, so that the
    // search's own answer, good to its last bits, stands wherever nothing was missed.
    if (std::isfinite(value) && passes(value)) {
      best = value;
    }
    if (b - a > narrowest && middle > a && middle < b) {
      parts.push_back({a, middle});
      parts.push_back({middle, b});
    }
  }
  return sign * best;
}

bool OuterRadiusBounds(const Interval& x, Interval* bounds) {
  Enclosure f;
  if (!EncloseCurves(x, &f, nullptr)) {
    return false;
  }
  *bounds = abs(f.value);
  return true;
}

bool InnerCurveBounds(const Interval& x, Interval* bounds) {
  Enclosure g;
  if (!EncloseCurves(x, nullptr, &g)) {
    return false;
  }
  *bounds = g.value;
  return true;
}

bool RegionHeightBounds(const Interval& x, Interval* bounds) {
  Enclosure f;
  Enclosure g;
  if (!EncloseCurves(x, &f, &g)) {
    return false;
  }
  *bounds = abs(f.value) - g.value;
  return true;
}
