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

// A measure whose quadrature's own error estimate exceeds this, relative, is not shown as exact.
// Above the tolerance, not at it: the estimate of a converged integral is often a few times the
// tolerance while the value is right to it.
constexpr double kReachedTolerance = 1e-10;

// The sixth-order difference reaches three of its steps (about 0.0028 each) to both sides;
// within this distance of the end of its piece, the steps shrink with the distance so that the
// stencil stays inside. The ratio of step to distance bounds the
// difference's error for a power law such as |x|^(1/3) at 0, so it is kept small.
constexpr double kSafeDistance = 1.0;
constexpr double kSafeEndDistance = 0.05;

// The middle of the interval is integrated in x, split at 0, where the built-in profiles have
// their kinks and cusps and a typed one most likely has them too. No difference stencil crosses
// the end of its piece. Each end piece, from 1/2 to
// the end, is integrated in u with x = +-(1 - u^2): a slope that grows as 1 / sqrt(1 - |x|) at
// the end, as asin's or a circle's does, is bounded in u, and the sampling is denser where the
// profile changes fastest.
constexpr double kMiddleSplits[] = {-0.5, 0.0, 0.5};
constexpr double kEndPieceLength = 0.5;

// The slope dG/dt at t = 0 of G(t) = square(t), from values no farther than about 0.42 times
// `distance` from 0 when that is below `safe`: the library's sixth-order central difference of
// t -> G(s t) with s < 1.
template <class Square>
double SquareSlope(const Square& square, double distance, double safe) {
  const double s = std::min(1.0, distance / safe);
  const auto g = [&](double t) { return square(s * t); };
  return boost::math::differentiation::finite_difference_derivative<decltype(g), double, 6>(
             g, 0.0) /
         s;
}

boost::math::quadrature::tanh_sinh<double>& Integrator() {
  static boost::math::quadrature::tanh_sinh<double> integrator;
  return integrator;
}

// A sum of integrals with the error estimates the library gives for each.
struct Quadrature {
  double sum = 0.0;
  double error = 0.0;

  template <class Integrand>
  void Add(const Integrand& integrand, double a, double b) {
    double pieceError = 0.0;
    double l1 = 0.0;
    std::size_t levels = 0;
    sum += Integrator().integrate(integrand, a, b, kTolerance, &pieceError, &l1, &levels);
    error += pieceError * l1;
  }
  bool Reached() const { return error <= kReachedTolerance * std::fabs(sum); }
};

double Volume(const ProfileFunction& f, bool* reached) {
  Quadrature quadrature;
  const auto square = [&](double x) {
    const double y = f(x);
    return y * y;
  };
  quadrature.Add(square, -1.0, 0.0);
  quadrature.Add(square, 0.0, 1.0);
  *reached = quadrature.Reached();
  return pi * quadrature.sum;
}

// The side-area integrand is taken as sqrt(g + (g'/2)^2) with g = f^2, which equals
// |f| sqrt(1 + f'^2) but stays smooth where f is the square root of something smooth.
double SideArea(const ProfileFunction& f, bool* reached) {
  Quadrature quadrature;
  for (std::size_t i = 0; i + 1 < std::size(kMiddleSplits); ++i) {
    const double a = kMiddleSplits[i];
    const double b = kMiddleSplits[i + 1];
    quadrature.Add(
        [&](double x) {
          const double y = f(x);
          const auto square = [&](double t) {
            const double v = f(x + t);
            return v * v;
          };
          const double halfSlope =
              0.5 * SquareSlope(square, std::min(x - a, b - x), kSafeDistance);
          return std::sqrt(y * y + halfSlope * halfSlope);
        },
        a, b);
  }
  // In u, the element of arc is sqrt(x'(u)^2 + f'(u)^2) du with |x'(u)| = 2u.
  const double uEnd = std::sqrt(kEndPieceLength);
  for (const double end : {-1.0, 1.0}) {
    const auto square = [&](double u) {
      const double v = f(end * (1.0 - u * u));
      return v * v;
    };
    quadrature.Add(
        [&](double u) {
          const double y = f(end * (1.0 - u * u));
          const double halfSlope = 0.5 * SquareSlope([&](double t) { return square(u + t); },
                                                     std::min(u, uEnd - u), kSafeEndDistance);
          return std::sqrt(y * y * 4.0 * u * u + halfSlope * halfSlope);
        },
        0.0, uEnd);
  }
  *reached = quadrature.Reached();
  return 2.0 * pi * quadrature.sum;
}

}  // namespace

ExactMeasures IntegrateProfile(const ProfileFunction& f) {
  ExactMeasures exact;
  // The library reports an integrand that is not finite somewhere (a profile undefined on part
  // of the interval) by throwing; such a profile has no measures.
  try {
    exact.volume = Volume(f, &exact.volumeReached);
    exact.sideArea = SideArea(f, &exact.sideAreaReached);
  } catch (const std::exception&) {
    exact.volume = std::numeric_limits<double>::quiet_NaN();
    exact.sideArea = std::numeric_limits<double>::quiet_NaN();
  }
  return exact;
}

ExactMeasures ExactMeasuresOf(std::int16_t profile) {
  switch (profile) {
    case 0:
      // A double cone of radius 1 and height 1 on each side, slant height sqrt(2).
      return {2.0 * pi / 3.0, 2.0 * std::numbers::sqrt2 * pi};
    case 1: {
      // 4 pi * integral over [0, 1] of x^2 sqrt(1 + 4x^2).
      const double root5 = std::sqrt(5.0);
      return {2.0 * pi / 5.0, pi * (18.0 * root5 - std::asinh(2.0)) / 16.0};
    }
    case 2:
      // The unit sphere.
      return {4.0 * pi / 3.0, 4.0 * pi};
    case 3: {
      // |f| sqrt(1 + f'^2) = sqrt(|x| + 1/4).
      const double root5 = std::sqrt(5.0);
      return {pi, pi * (5.0 * root5 - 1.0) / 3.0};
    }
    default:
      return IntegrateProfile([](double x) { return Profile(x); });
  }
}

}  // namespace measure
