// The typed profile is measured like the others: its exact volume and side area come from the
// quadrature of the parsed expression, the slope estimated from its values, to 1e-8 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "MeasureFixture.h"
#include "measure/Exact.h"
#include "measure/Table.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"

namespace {

using TypedProfileMeasures = MeasureTest;
constexpr double pi = std::numbers::pi;
constexpr double kRelative = 1e-8;

void Select(const char* text, bool scaleToFit = false) {
  TypedProfileCheck check = CheckTypedProfile(text, scaleToFit);
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
}

TEST_F(TypedProfileMeasures, TwinsOfTheBuiltInProfilesReachTheirClosedForms) {
  const std::pair<const char*, int> twins[] = {
      {"abs(x)", 0}, {"x^2", 1}, {"sqrt(1 - x^2)", 2}, {"sqrt(abs(x))", 3}};
  for (const auto& [text, profile] : twins) {
    const measure::ExactMeasures closed =
        measure::ExactMeasuresOf(static_cast<std::int16_t>(profile));
    Select(text);
    const measure::ExactMeasures typed = measure::ExactMeasuresOf(kTypedProfile);
    EXPECT_TRUE(RelativelyNear(typed.volume, closed.volume, kRelative)) << text;
    EXPECT_TRUE(RelativelyNear(typed.sideArea, closed.sideArea, kRelative)) << text;
  }
}

TEST_F(TypedProfileMeasures, ProfilesOnlyTypedOnesHaveAreMeasuredToo) {
  struct Case {
    const char* text;
    bool scaleToFit;
    double volume;
    double sideArea;
  };
  // A frustum of radii 0.25 and 0.75 over length 2; a prolate spheroid of semi-axes 1 and 0.5,
  // whose slope grows without bound at both ends; 1 - x^4, whose volume is pi (2 - 4/5 + 2/9);
  // 4 x^3 - x, scaled to fit by 3 and crossing the axis twice.
  const double eccentricity = std::sqrt(0.75);
  const Case cases[] = {
      {"0.5 + x/4", false, pi * 2.0 / 3.0 * (0.0625 + 0.1875 + 0.5625), pi * std::sqrt(4.25)},
      {"sqrt(1 - x^2) / 2", false, pi / 3.0,
       2.0 * pi * 0.25 * (1.0 + std::asin(eccentricity) / (0.5 * eccentricity))},
      {"1 - x^4", false, pi * 64.0 / 45.0, std::nan("")},
      {"4*x^3 - x", true, pi * 2.0 * (16.0 / 7.0 - 8.0 / 5.0 + 1.0 / 3.0) / 9.0, std::nan("")},
  };
  for (const Case& c : cases) {
    Select(c.text, c.scaleToFit);
    const measure::ExactMeasures typed = measure::ExactMeasuresOf(kTypedProfile);
    EXPECT_TRUE(RelativelyNear(typed.volume, c.volume, kRelative)) << c.text;
    if (!std::isnan(c.sideArea)) {
      EXPECT_TRUE(RelativelyNear(typed.sideArea, c.sideArea, kRelative)) << c.text;
    }
    EXPECT_TRUE(std::isfinite(typed.sideArea)) << c.text;
  }
}

// Slopes that grow without bound at an end or at 0, and a profile that crosses the axis 13
// times, against values computed apart at 40 digits (with substitutions that make each integrand
// smooth: x = sin t, x = cos t, x = s^3). The area is shown as exact only where interval bounds
// certify its digits: a root of a polynomial through its square, sqrt(1 - x^2) as 1 - x^2, but
// not asin or a cube root at their unbounded slopes, however close the quadrature comes.
TEST_F(TypedProfileMeasures, SlopesUnboundedAtAnEndOrAtZero) {
  struct Case {
    const char* text;
    double sideArea;
    double relative;
    bool reached;
  };
  const Case cases[] = {
      {"2*asin(x)/pi", 8.110246271054950, 1e-12, false},
      {"acos(x)/pi", 7.241033852221783, 1e-12, false},
      {"(1 - x^2)^(1/4)", 14.15680215091682, 1e-12, false},
      {"(1 - x^2)^(1/3)", 13.51031922370152, 1e-11, false},
      {"abs(x)^(1/3)", 11.83886094488605, 1e-12, false},
      {"sqrt(1 - x^2)", 4.0 * pi, 1e-12, true},
      {"sin(20*x)/2", 20.83191330686924, 1e-11, true},
      {"(1 - x^2)^(1/5)", 14.63605202957375, 1e-6, false},
  };
  for (const Case& c : cases) {
    Select(c.text);
    const measure::ExactMeasures typed = measure::ExactMeasuresOf(kTypedProfile);
    EXPECT_TRUE(RelativelyNear(typed.sideArea, c.sideArea, c.relative)) << c.text;
    EXPECT_EQ(typed.sideAreaReached, c.reached) << c.text;
    EXPECT_TRUE(typed.volumeReached) << c.text;
  }
  // Crossing the axis 127 times, it is not split at each crossing: its area is a number, quickly,
  // and marked as not reached.
  Select("sin(200*x)/2");
  const measure::ExactMeasures fast = measure::ExactMeasuresOf(kTypedProfile);
  EXPECT_TRUE(std::isfinite(fast.sideArea));
  EXPECT_FALSE(fast.sideAreaReached);
}

TEST_F(TypedProfileMeasures, TheTableNamesTheTypedText) {
  Select("2*x", true);
  EXPECT_EQ(ProfileLabel(kTypedProfile), "y = 2*x (scaled to fit)");
  Select("x^2 / 2");
  EXPECT_EQ(measure::MeasureCurrentState().profile, kTypedProfile);
  EXPECT_EQ(ProfileLabel(kTypedProfile), "y = x^2 / 2");
}

}  // namespace
