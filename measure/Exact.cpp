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

#include "model/Profiles.h"

namespace measure {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double kTolerance = 1e-12;

// The sixth-order difference reaches three of its steps (about 0.0028 each) to both sides;
// within kSafeDistance of a split the steps shrink so that the stencil stays on its side.
constexpr double kSafeDistance = 0.02;

// The splits: the ends of the profile's interval and 0, where the built-in profiles have their
// kinks and cusps and a typed one most likely has them too.
constexpr double kSplits[] = {-1.0, 0.0, 1.0};

// g'(x) for g = f^2, from values of g no farther from x than about 0.42 times its distance to
// the nearest split. Far from the splits this is the library's sixth-order central difference
// as it stands; nearer, the same difference of t -> g(x + s t) with s < 1.
double SquareSlope(const ProfileFunction& f, double x, double distance) {
  const double s = std::min(1.0, distance / kSafeDistance);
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
double IntegrateOverPieces(Integrand integrand) {
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < std::size(kSplits); ++i) {
    const double a = kSplits[i];
    const double b = kSplits[i + 1];
    const auto piece = [&](double x) { return integrand(x, std::min(x - a, b - x)); };
    sum += Integrator().integrate(piece, a, b, kTolerance);
  }
  return sum;
}

}  // namespace

ExactMeasures IntegrateProfile(const ProfileFunction& f) {
  ExactMeasures exact;
  // The library reports an integrand that is not finite somewhere (a profile undefined on part
  // of the interval) by throwing; such a profile has no measures.
  try {
    exact.volume = pi * IntegrateOverPieces([&](double x, double /*distance*/) {
                     const double y = f(x);
                     return y * y;
                   });
    exact.sideArea = 2.0 * pi * IntegrateOverPieces([&](double x, double distance) {
                       const double y = f(x);
                       const double halfSlope = 0.5 * SquareSlope(f, x, distance);
                       return std::sqrt(y * y + halfSlope * halfSlope);
                     });
  } catch (const std::exception&) {
    exact.volume = std::numeric_limits<double>::quiet_NaN();
    exact.sideArea = std::numeric_limits<double>::quiet_NaN();
  }
  return exact;
}

ExactMeasures ExactMeasuresOf(std::int16_t profile) {
  const BuiltInProfile* builtIn = FindBuiltInProfile(profile);
  if (builtIn != nullptr && builtIn->exactMeasures != nullptr) {
    return builtIn->exactMeasures();
  }
  return IntegrateProfile([](double x) { return Profile(x); });
}

}  // namespace measure
