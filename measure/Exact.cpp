#include "measure/Exact.h"

#include <algorithm>
#include <boost/math/differentiation/finite_difference.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <cstddef>
#include <exception>
#include <iterator>
#include <limits>
#include <numbers>

#include "model/CurrentRegion.h"

namespace measure {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double kTolerance = 1e-12;

// The sixth-order difference reaches three of its steps (about 0.0028 each) to both sides;
// within kSafeDistance of a split the steps shrink so that the stencil stays on its side.
constexpr double kSafeDistance = 0.02;

// The pieces are split at the ends of the region's interval and at 0 when it lies inside, where
// the built-in profiles have their kinks and cusps and a typed one most likely has them too.
struct Splits {
  double at[3];
  int count;
};

Splits SplitsOf(double a, double b) {
  if (a < 0.0 && 0.0 < b) {
    return {{a, 0.0, b}, 3};
  }
  return {{a, b, b}, 2};
}

// g'(x) for g = f^2, from values of g no farther from x than about 0.42 times its distance to
// the nearest split. Far from the splits this is the library's sixth-order central difference
// as it stands; nearer, the same difference of t -> g(x + s t) with s < 1. `safe` is
// kSafeDistance for the interval [-1, 1], in proportion for others.
double SquareSlope(const ProfileFunction& f, double x, double distance, double safe) {
  const double s = std::min(1.0, distance / safe);
  const auto g = [&](double t) {
    const double y = f(x + s * t);
    return y * y;
  };
  return boost::math::differentiation::finite_difference_derivative<decltype(g), double, 6>(
             g, 0.0) /
         s;
}

boost::math::quadrature::tanh_sinh<double>& Integrator() {
  static boost::math::quadrature::tanh_sinh<double> integrator;
  return integrator;
}

// Integrates over each piece between neighbouring splits; the integrand receives x and its
// distance to the nearer end of its piece (exact: both are doubles close to each other there).
template <class Integrand>
double IntegrateOverPieces(const Splits& splits, Integrand integrand) {
  double sum = 0.0;
  for (int i = 0; i + 1 < splits.count; ++i) {
    const double a = splits.at[i];
    const double b = splits.at[i + 1];
    const auto piece = [&](double x) { return integrand(x, std::min(x - a, b - x)); };
    sum += Integrator().integrate(piece, a, b, kTolerance);
  }
  return sum;
}

// 2 pi * integral of |f| sqrt(1 + f'^2) over the splits' pieces.
double SideArea(const ProfileFunction& f, const Splits& splits, double safe) {
  return 2.0 * pi * IntegrateOverPieces(splits, [&](double x, double distance) {
           const double y = f(x);
           const double halfSlope = 0.5 * SquareSlope(f, x, distance, safe);
           return std::sqrt(y * y + halfSlope * halfSlope);
         });
}

}  // namespace

RegionMeasures IntegrateRegion(const ProfileFunction& f, const ProfileFunction* g, double a,
                               double b) {
  RegionMeasures exact;
  const Splits splits = SplitsOf(a, b);
  const double safe = kSafeDistance * (b - a) / 2.0;
  // The library reports an integrand that is not finite somewhere (a profile undefined on part
  // of the interval) by throwing; such a profile has no measures.
  try {
    exact.volume = pi * IntegrateOverPieces(splits, [&](double x, double /*distance*/) {
                     const double y = f(x);
                     const double hole = g != nullptr ? (*g)(x) : 0.0;
                     return y * y - hole * hole;
                   });
    exact.outerSideArea = SideArea(f, splits, safe);
    exact.innerSideArea = g != nullptr ? SideArea(*g, splits, safe) : 0.0;
  } catch (const std::exception&) {
    exact.volume = std::numeric_limits<double>::quiet_NaN();
    exact.outerSideArea = std::numeric_limits<double>::quiet_NaN();
    exact.innerSideArea = std::numeric_limits<double>::quiet_NaN();
  }
  return exact;
}

RegionMeasures CurrentRegionMeasures() {
  const ProfileFunction inner = [](double x) { return InnerCurve(x); };
  return IntegrateRegion([](double x) { return OuterCurve(x); },
                         HasInnerCurve() ? &inner : nullptr, RegionFrom(), RegionTo());
}

ExactMeasures IntegrateProfile(const ProfileFunction& f) {
  const RegionMeasures region = IntegrateRegion(f, nullptr, -1.0, 1.0);
  return ExactMeasures{region.volume, region.outerSideArea};
}

ExactMeasures ExactMeasuresOf(std::int16_t profile) {
  const BuiltInProfile* builtIn = FindBuiltInProfile(profile);
  if (builtIn != nullptr && builtIn->exactMeasures != nullptr) {
    return builtIn->exactMeasures();
  }
  const RegionMeasures region = CurrentRegionMeasures();
  return ExactMeasures{region.volume, region.SideArea()};
}

}  // namespace measure
