#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <functional>
#include <numbers>

#include "MeasureFixture.h"
#include "measure/Exact.h"
#include "model/BuiltInProfiles.h"
#include "model/Profiles.h"

namespace {

using ExactValues = MeasureTest;
constexpr double pi = std::numbers::pi;

// A profile the test knows in closed form, slope included, so that its integrals can be taken
// without the code under test.
struct KnownProfile {
  const char* name;
  std::function<double(double)> f;
  std::function<double(double)> slope;
};

const KnownProfile kKnownProfiles[] = {
    {"|x|", [](double x) { return std::fabs(x); }, [](double x) { return x < 0 ? -1.0 : 1.0; }},
    {"x^2", [](double x) { return x * x; }, [](double x) { return 2.0 * x; }},
    {"sqrt(1-x^2)", [](double x) { return std::sqrt(1.0 - x * x); },
     [](double x) { return -x / std::sqrt(1.0 - x * x); }},
    {"sqrt|x|", [](double x) { return std::sqrt(std::fabs(x)); },
     [](double x) { return (x < 0 ? -0.5 : 0.5) / std::sqrt(std::fabs(x)); }},
};

// Composite 20-point Gauss-Legendre over 2 x 200 panels, split at 0, with the nodes computed by
// Newton's method here: an independent check of the closed forms and of the library's
// tanh-sinh. Every integrand here is smooth on each side of 0 once written with the known
// slope, except near the ends of the semicircle, where the panels' nodes stay inside.
double GaussLegendre(const std::function<double(double)>& g) {
  constexpr int kOrder = 20;
  double nodes[kOrder];
  double weights[kOrder];
  for (int i = 0; i < kOrder; ++i) {
    double z = std::cos(pi * (i + 0.75) / (kOrder + 0.5));
    double derivative = 0.0;
    for (int step = 0; step < 100; ++step) {
      double p0 = 1.0;
      double p1 = z;
      for (int k = 2; k <= kOrder; ++k) {
        const double p2 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = kOrder * (z * p1 - p0) / (z * z - 1.0);
      const double next = z - p1 / derivative;
      if (next == z) {
        break;
      }
      z = next;
    }
    nodes[i] = z;
    weights[i] = 2.0 / ((1.0 - z * z) * derivative * derivative);
  }
  constexpr int kPanels = 200;
  double sum = 0.0;
  for (double start : {-1.0, 0.0}) {
    for (int p = 0; p < kPanels; ++p) {
      // Panels graded toward both ends of each half (x = a + (b-a) s^3-like spacing is not
      // needed: the integrands below are bounded and smooth inside).
      const double a = start + static_cast<double>(p) / kPanels;
      const double b = start + static_cast<double>(p + 1) / kPanels;
      for (int i = 0; i < kOrder; ++i) {
        sum += 0.5 * (b - a) * weights[i] * g(0.5 * (a + b) + 0.5 * (b - a) * nodes[i]);
      }
    }
  }
  return sum;
}

TEST_F(ExactValues, ClosedFormsAgreeWithAnIndependentQuadrature) {
  for (int profile = 0; profile < static_cast<int>(std::size(kKnownProfiles)); ++profile) {
    const KnownProfile& known = kKnownProfiles[profile];
    const double volume = pi * GaussLegendre([&](double x) { return known.f(x) * known.f(x); });
    const double area = 2.0 * pi * GaussLegendre([&](double x) {
      const double m = known.slope(x);
      return known.f(x) * std::sqrt(1.0 + m * m);
    });
    const measure::ExactMeasures exact = measure::ExactMeasuresOf(static_cast<std::int16_t>(profile));
    EXPECT_TRUE(RelativelyNear(exact.volume, volume, 1e-12)) << known.name;
    // The semicircle's integrand is 1 everywhere but is formed here as f times a growing root,
    // which loses a few digits next to the ends.
    EXPECT_TRUE(RelativelyNear(exact.sideArea, area, profile == 2 ? 1e-9 : 1e-12)) << known.name;
  }
}

TEST_F(ExactValues, ValuesAPersonCanCheck) {
  EXPECT_DOUBLE_EQ(measure::ExactMeasuresOf(0).volume, 2.0 * pi / 3.0);
  EXPECT_NEAR(measure::ExactMeasuresOf(0).sideArea, 8.886, 5e-4);
  EXPECT_DOUBLE_EQ(measure::ExactMeasuresOf(2).volume, 4.0 * pi / 3.0);
  EXPECT_DOUBLE_EQ(measure::ExactMeasuresOf(2).sideArea, 4.0 * pi);
  EXPECT_DOUBLE_EQ(measure::ExactMeasuresOf(3).volume, pi);
}

// The path of every profile without a closed form: the profile's values alone, slopes
// estimated, to 1e-12 even where the slope grows without bound.
TEST_F(ExactValues, QuadratureOfAProfileCallReachesTheClosedForms) {
  for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
    UseProfile(profile);
    const measure::ExactMeasures integrated =
        measure::IntegrateProfile([](double x) { return Profile(x); });
    const measure::ExactMeasures exact = measure::ExactMeasuresOf(static_cast<std::int16_t>(profile));
    EXPECT_TRUE(RelativelyNear(integrated.volume, exact.volume, 1e-12)) << "profile " << profile;
    EXPECT_TRUE(RelativelyNear(integrated.sideArea, exact.sideArea, 1e-12))
        << "profile " << profile;
  }
}

TEST_F(ExactValues, QuadratureOfProfilesWithoutSymmetry) {
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double volume;
    double sideArea;
  };
  // A frustum of radii 0.5 and 1.5 over length 2; a cap of the sphere of radius 2 about
  // (-1, 0, 0), cut at x = 1 (zone area 2 pi R h); a profile that crosses the axis: the volume
  // and the area count both sides, as |f| does.
  const double frustumSlant = std::sqrt(4.0 + 1.0);
  const Case cases[] = {
      {"1 + x/2", [](double x) { return 1.0 + 0.5 * x; }, pi * 2.0 / 3.0 * (0.25 + 0.75 + 2.25),
       pi * 2.0 * frustumSlant},
      {"sqrt(4 - (x+1)^2)", [](double x) { return std::sqrt(4.0 - (x + 1.0) * (x + 1.0)); },
       pi * (4.0 * 2.0 - 8.0 / 3.0), 2.0 * pi * 2.0 * 2.0},
      {"x - 0.3", [](double x) { return x - 0.3; }, pi * (1.3 * 1.3 * 1.3 + 0.7 * 0.7 * 0.7) / 3.0,
       pi * std::sqrt(2.0) * (1.3 * 1.3 + 0.7 * 0.7)},
  };
  for (const Case& c : cases) {
    const measure::ExactMeasures integrated = measure::IntegrateProfile(c.f);
    EXPECT_TRUE(RelativelyNear(integrated.volume, c.volume, 1e-12)) << c.name;
    // The kink of |x - 0.3| at 0.3 is found as a change of sign and split at.
    EXPECT_TRUE(RelativelyNear(integrated.sideArea, c.sideArea, 1e-12)) << c.name;
  }
}

TEST_F(ExactValues, AProfileUndefinedSomewhereHasNoMeasures) {
  const measure::ExactMeasures integrated =
      measure::IntegrateProfile([](double x) { return std::sqrt(x); });
  EXPECT_TRUE(std::isnan(integrated.volume));
  EXPECT_TRUE(std::isnan(integrated.sideArea));
}

TEST_F(ExactValues, ProfilesWithoutAClosedFormAreIntegrated) {
  // Profile answers f(x) = x for an unknown index: the measures of | x |.
  UseProfile(7);
  const measure::ExactMeasures integrated = measure::ExactMeasuresOf(7);
  EXPECT_TRUE(RelativelyNear(integrated.volume, 2.0 * pi / 3.0, 1e-12));
  EXPECT_TRUE(RelativelyNear(integrated.sideArea, 2.0 * std::numbers::sqrt2 * pi, 1e-12));
}

}  // namespace
