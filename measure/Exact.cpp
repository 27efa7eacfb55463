#include "measure/Exact.h"

#include <algorithm>
#include <boost/math/differentiation/finite_difference.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <exception>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "measure/CertifiedExact.h"
#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace measure {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double kTolerance = 1e-12;

// A measure whose quadrature's own error estimate exceeds this, relative, is not shown as exact.
// Above the tolerance, not at it: the estimate of a converged integral is often a few times the
// tolerance while the value is right to it.
constexpr double kReachedTolerance = 1e-10;

// The sixth-order difference reaches three of its steps (about 0.0028 each) to both sides;
// within these distances of the ends of its piece (in x, and in u for the end pieces) the steps
// shrink with the distance so that the stencil stays inside. The ratio of step to distance
// bounds the difference's error for a power law such as |x|^(1/3) at 0, so in x, where pieces
// are at most 1/2 long, the steps always shrink.
constexpr double kSafeDistance = 1.0;
constexpr double kSafeEndDistance = 0.05;
// Nowhere are the steps larger than this part of the library's: a profile that turns fast, such
// as sin(20 x), has seventh derivatives of 1e10 and more, and the error of the difference grows
// with the sixth power of its step.
constexpr double kLargestStepScale = 0.25;

// The forward difference at an end: its step in u, how far from the end it serves (beyond, the
// central difference fits), the agreement of two steps that counts as smooth, and the step of
// the scale it is measured against.
constexpr double kForwardStep = 0.005;
constexpr double kForwardReach = 3.5 * kForwardStep;
constexpr double kSmoothAgreement = 1e-9;
constexpr double kSmoothScaleStep = 0.1;

// The middle of the interval is integrated in x, split at 0, where the built-in profiles have
// their kinks and cusps and a typed one most likely has them too. Each end piece, from 1/2 to
// the end, is integrated in u with x = +-(1 - u^2): a slope that grows as 1 / sqrt(1 - |x|) at
// the end, as asin's or a circle's does, is bounded in u. No difference stencil crosses the end
// of its piece.
constexpr double kMiddleSplits[] = {-0.5, 0.0, 0.5};
constexpr double kEndPieceLength = 0.5;

// Where the profile changes sign, |f| has a kink that no piece should hold: the sign changes are
// found between neighbours of this many equal steps over [-1, 1] and split at too, up to the
// largest count. A profile that crosses the axis more often is not split at its crossings: its
// measures cost no more than a few milliseconds, and are marked as not reached.
constexpr int kSignSteps = 2000;
constexpr std::size_t kMostSignChanges = 32;

// The library's refinements of each piece: enough for 1e-12 on a smooth piece, and a bound on
// the time a rough one takes.
constexpr std::size_t kMaxRefinements = 10;

// The slope dG/dt at t = 0 of G(t) = square(t), from values no farther than about 0.42 times
// `distance` from 0 when that is below `safe`: the library's sixth-order central difference of
// t -> G(s t) with s <= kLargestStepScale.
template <class Square>
double SquareSlope(const Square& square, double distance, double safe) {
  // A node that rounds onto the end of its piece has distance 0: the steps stay above 0.
  const double s = std::clamp(distance / safe, std::numeric_limits<double>::min(),
                              kLargestStepScale);
  const auto g = [&](double t) { return square(s * t); };
  return boost::math::differentiation::finite_difference_derivative<decltype(g), double, 6>(
             g, 0.0) /
         s;
}

// The slope dG/du of G(u) = square(u) from G(u), G(u + h) .. G(u + 6h): the sixth-order forward
// difference. Near u = 0 the x of G(u) rounds to the end itself, but the others stay apart from
// it, so the slope comes from values that can be told apart.
template <class Square>
double ForwardSlope(const Square& square, double u, double h) {
  constexpr double kWeights[] = {-49.0 / 20.0, 6.0, -15.0 / 2.0, 20.0 / 3.0,
                                 -15.0 / 4.0,  6.0 / 5.0, -1.0 / 6.0};
  double sum = 0.0;
  for (std::size_t k = 0; k < std::size(kWeights); ++k) {
    sum += kWeights[k] * square(u + static_cast<double>(k) * h);
  }
  return sum / h;
}

// Whether f^2 is smooth in u at an end, as it is for a profile that behaves there as a power of
// sqrt(1 - |x|) (asin, a circle, a fourth root of 1 - x^2): the forward slopes at the end with
// two steps then agree. Where they do, the slope near the end is taken forward, from values that
// reach past the end's rounding; elsewhere the central difference shrinks toward the end.
template <class Square>
bool SmoothAtTheEnd(const Square& square) {
  const double coarse = ForwardSlope(square, 0.0, kForwardStep);
  const double fine = ForwardSlope(square, 0.0, 0.5 * kForwardStep);
  const double scale =
      std::max({std::fabs(coarse), std::fabs(square(kSmoothScaleStep) - square(0.0)) /
                                       kSmoothScaleStep,
                std::numeric_limits<double>::min()});
  return std::fabs(coarse - fine) <= kSmoothAgreement * scale;
}

boost::math::quadrature::tanh_sinh<double>& Integrator() {
  static boost::math::quadrature::tanh_sinh<double> integrator(kMaxRefinements);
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

// The points of (-1, 1) where f changes sign between two neighbouring steps, found to the last
// bit by bisection, and the steps where f is 0.
std::vector<double> SignChanges(const ProfileFunction& f) {
  std::vector<double> changes;
  double x0 = -1.0;
  double y0 = f(x0);
  for (int i = 1; i <= kSignSteps; ++i) {
    const double x1 = -1.0 + 2.0 * i / kSignSteps;
    const double y1 = f(x1);
    if (y0 * y1 < 0.0) {
      std::uintmax_t iterations = 200;
      const auto [low, high] = boost::math::tools::bisect(
          [&](double x) { return f(x); }, x0, x1,
          boost::math::tools::eps_tolerance<double>(), iterations);
      changes.push_back(0.5 * (low + high));
    } else if (y1 == 0.0 && i < kSignSteps) {
      changes.push_back(x1);
    }
    x0 = x1;
    y0 = y1;
  }
  if (changes.size() > kMostSignChanges) {
    changes.clear();
  }
  return changes;
}

// The splits of a piece [a, b]: its ends and the sign changes inside it, in order.
std::vector<double> PieceSplits(double a, double b, const std::vector<double>& inside) {
  std::vector<double> splits = {a};
  for (const double x : inside) {
    if (x > a && x < b) {
      splits.push_back(x);
    }
  }
  splits.push_back(b);
  return splits;
}

// Every measure of a region is integrated over t in [-1, 1] with x = middle + half * t, so that
// the pieces, the difference steps and the end substitutions below are those of [-1, 1] whatever
// the interval: dx = half dt, and f'(x) = F'(t) / half for F(t) = f(middle + half * t).
// x is kept within [a, b]: on an interval a few doubles wide the middle rounds onto an end, and
// half the nodes would otherwise fall beyond it, where the curves are only continued.
struct Span {
  double middle = 0.0;
  double half = 1.0;
  double a = -1.0;
  double b = 1.0;
  double X(double t) const { return std::clamp(middle + half * t, a, b); }
};

Span SpanOf(double a, double b) {
  // For [-1, 1] exactly the identity, so that its measures are those of x itself.
  return a == -1.0 && b == 1.0 ? Span{} : Span{0.5 * (a + b), 0.5 * (b - a), a, b};
}

// Where the pieces split inside (-1, 1) besides the middle ones: the sign changes of F, where |F|
// has a kink, and x = 0 when it lies inside the interval, where the built-in profiles have their
// kinks and cusps and a typed one most likely has them too.
std::vector<double> InnerSplits(const ProfileFunction& F, const Span& interval) {
  std::vector<double> splits = SignChanges(F);
  const double zero = -interval.middle / interval.half;
  if (zero > -1.0 && zero < 1.0 && interval.middle != 0.0) {
    splits.push_back(zero);
    std::sort(splits.begin(), splits.end());
  }
  return splits;
}

double Volume(const ProfileFunction& f, const ProfileFunction* g, const Span& interval,
              bool* reached) {
  Quadrature quadrature;
  const auto integrand = [&](double t) {
    const double x = interval.X(t);
    const double y = f(x);
    const double hole = g != nullptr ? (*g)(x) : 0.0;
    return y * y - hole * hole;
  };
  quadrature.Add(integrand, -1.0, 0.0);
  quadrature.Add(integrand, 0.0, 1.0);
  *reached = quadrature.Reached();
  return pi * interval.half * quadrature.sum;
}

// The side-area integrand is taken as sqrt(half^2 g + (g'/2)^2) with g = F^2 in t, which equals
// half |f| sqrt(1 + f'^2) but stays smooth where f is the square root of something smooth.
double SideArea(const ProfileFunction& f, const Span& interval, bool* reached) {
  const ProfileFunction F = [&](double t) { return f(interval.X(t)); };
  const double h2 = interval.half * interval.half;
  Quadrature quadrature;
  const std::vector<double> changes = InnerSplits(F, interval);
  for (std::size_t i = 0; i + 1 < std::size(kMiddleSplits); ++i) {
    const std::vector<double> splits =
        PieceSplits(kMiddleSplits[i], kMiddleSplits[i + 1], changes);
    for (std::size_t j = 0; j + 1 < splits.size(); ++j) {
      const double a = splits[j];
      const double b = splits[j + 1];
      quadrature.Add(
          [&](double x) {
            const double y = F(x);
            const auto square = [&](double t) {
              const double v = F(x + t);
              return v * v;
            };
            const double halfSlope =
                0.5 * SquareSlope(square, std::min(x - a, b - x), kSafeDistance);
            return std::sqrt(h2 * y * y + halfSlope * halfSlope);
          },
          a, b);
    }
  }
  // In u, the element of arc is sqrt(x'(u)^2 + F'(u)^2) du with |x'(u)| = 2u half.
  const double uEnd = std::sqrt(kEndPieceLength);
  for (const double end : {-1.0, 1.0}) {
    const auto square = [&](double u) {
      const double v = F(end * (1.0 - u * u));
      return v * v;
    };
    std::vector<double> changesInU;
    for (const double x : changes) {
      changesInU.push_back(std::sqrt(1.0 - end * x));
    }
    std::sort(changesInU.begin(), changesInU.end());
    const std::vector<double> splits = PieceSplits(0.0, uEnd, changesInU);
    const bool smooth = SmoothAtTheEnd(square);
    for (std::size_t j = 0; j + 1 < splits.size(); ++j) {
      const double a = splits[j];
      const double b = splits[j + 1];
      // Only the piece at the end takes the forward difference, and needs no room before it.
      const bool forward = smooth && j == 0;
      quadrature.Add(
          [&](double u) {
            const double y = F(end * (1.0 - u * u));
            const double halfSlope =
                0.5 * (forward && u < kForwardReach
                           ? ForwardSlope(square, u, kForwardStep)
                           : SquareSlope([&](double t) { return square(u + t); },
                                         forward ? b - u : std::min(u - a, b - u),
                                         kSafeEndDistance));
            return std::sqrt(h2 * y * y * 4.0 * u * u + halfSlope * halfSlope);
          },
          a, b);
    }
  }
  *reached = quadrature.Reached();
  return 2.0 * pi * quadrature.sum;
}

}  // namespace

RegionMeasures IntegrateRegion(const ProfileFunction& f, const ProfileFunction* g, double a,
                               double b) {
  RegionMeasures exact;
  const Span interval = SpanOf(a, b);
  // The library reports an integrand that is not finite somewhere (a profile undefined on part
  // of the interval) by throwing; such a profile has no measures.
  try {
    exact.volume = Volume(f, g, interval, &exact.volumeReached);
    bool outerReached = true;
    bool innerReached = true;
    exact.outerSideArea = SideArea(f, interval, &outerReached);
    exact.innerSideArea = g != nullptr ? SideArea(*g, interval, &innerReached) : 0.0;
    exact.sideAreaReached = outerReached && innerReached;
  } catch (const std::exception&) {
    exact.volume = std::numeric_limits<double>::quiet_NaN();
    exact.outerSideArea = std::numeric_limits<double>::quiet_NaN();
    exact.innerSideArea = std::numeric_limits<double>::quiet_NaN();
  }
  return exact;
}

RegionMeasures CurrentRegionMeasures() {
  // The quadrature is most of a table's time, and its answer changes only with the profile: it
  // is kept for the profile it was worked out for.
  struct Kept {
    std::int16_t profile;
    std::uint64_t typedChanges;
    RegionMeasures measures;
  };
  static std::optional<Kept> kept;
  const std::int16_t profile = viewSettings.profile;
  const std::uint64_t typedChanges = TypedProfileChanges();
  if (!kept || kept->profile != profile || kept->typedChanges != typedChanges) {
    const ProfileFunction inner = [](double x) { return InnerCurve(x); };
    kept = Kept{profile, typedChanges,
                IntegrateRegion([](double x) { return OuterCurve(x); },
                                HasInnerCurve() ? &inner : nullptr, RegionFrom(), RegionTo())};
    // A typed region's volume is shown as exact only where bounds of its curves certify every
    // digit; bounds that miss the quadrature's value (a spike between its nodes) replace it.
    if (profile == kTypedProfile && CurrentTypedProfile() != nullptr &&
        !std::isnan(kept->measures.volume)) {
      const CertifiedValue volume =
          Certify(kept->measures.volume, EncloseRegionVolume(), kShownDigits);
      kept->measures.volume = volume.value;
      kept->measures.volumeReached = volume.certified;
      // The side area likewise, both walls' bounds summed; a wall's value outside its bounds
      // (a spike between the quadrature's nodes) is replaced by their middle.
      IntegralBounds sideArea{true, 0.0, 0.0};
      for (const bool innerWall : {false, true}) {
        double& area = innerWall ? kept->measures.innerSideArea : kept->measures.outerSideArea;
        if (innerWall && !HasInnerCurve()) {
          continue;
        }
        const IntegralBounds bounds = EncloseSideArea(innerWall);
        sideArea = Sum(sideArea, bounds);
        if (bounds.known && !std::isnan(area) && !(bounds.low <= area && area <= bounds.high)) {
          area = bounds.low + (bounds.high - bounds.low) / 2.0;
        }
        (innerWall ? kept->measures.innerSideCertified : kept->measures.outerSideCertified) =
            Certify(area, bounds, kShownDigits).certified;
      }
      kept->measures.sideAreaReached =
          Certify(kept->measures.SideArea(), sideArea, kShownDigits).certified;
    }
  }
  return kept->measures;
}

ExactMeasures IntegrateProfile(const ProfileFunction& f) {
  const RegionMeasures region = IntegrateRegion(f, nullptr, -1.0, 1.0);
  return ExactMeasures{region.volume, region.outerSideArea, region.volumeReached,
                       region.sideAreaReached};
}

ExactMeasures ExactMeasuresOf(std::int16_t profile) {
  const BuiltInProfile* builtIn = FindBuiltInProfile(profile);
  if (builtIn != nullptr && builtIn->exactMeasures != nullptr) {
    return builtIn->exactMeasures();
  }
  const RegionMeasures region = CurrentRegionMeasures();
  return ExactMeasures{region.volume, region.SideArea(), region.volumeReached,
                       region.sideAreaReached};
}

}  // namespace measure
