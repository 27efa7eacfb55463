#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "ModelFixture.h"
#include "model/Profiles.h"
#include "model/SamplePoints.h"
#include "model/TypedProfile.h"

namespace {

class TypedProfileTest : public ModelTest {
 protected:
  static TypedProfile Accepted(const std::string& text, bool scaleToFit = false) {
    TypedProfileCheck check = CheckTypedProfile(text, scaleToFit);
    EXPECT_TRUE(check.profile.has_value()) << text << ": " << check.message;
    return std::move(*check.profile);
  }

  static void Select(const std::string& text, bool scaleToFit = false) {
    InstallTypedProfile(Accepted(text, scaleToFit));
    viewSettings.profile = kTypedProfile;
  }
};

struct Refusal {
  const char* name;
  std::string text;
  const char* message;
};

// What cannot be read is refused with the parser's message (tests/model/TestExpressionParser.cpp
// has them all); what reads but has values the viewer cannot draw, with where they go wrong.
TEST_F(TypedProfileTest, BadTextIsRefusedWithItsReason) {
  const Refusal cases[] = {
      {"empty", "", "nothing is typed yet: type a formula in x, such as x^2"},
      {"operator without operand", "x +", "\"+\" at character 3 has nothing after it"},
      {"a NUL in the middle", std::string("x \0+ 1", 6),
       "the invisible character 0x00 at character 3 cannot be used in a formula"},
      {"too long", std::string(201, 'x'), "the formula is longer than 200 characters"},
      {"no value anywhere", "sqrt(-1)",
       "no value at x = -1.00; the profile must be defined from -1 to 1"},
      {"infinite", "1/0",
       "values reach infinity at x = -1.00; the profile must stay within -1 and 1"},
      {"undefined inside", "sqrt(x)",
       "no value at x = -1.00; the profile must be defined from -1 to 1"},
      {"out of range", "2*x",
       "values reach -2.00 at x = -1.00; the profile must stay within -1 and 1"},
      {"out of range, written side by side", "2x",
       "values reach -2.00 at x = -1.00; the profile must stay within -1 and 1"},
      {"just out of range", "1.001*x",
       "values reach -1.001 at x = -1.00; the profile must stay within -1 and 1"},
      {"far out of range", "1e300*x^2",
       "values reach 1e+300 at x = -1.00; the profile must stay within -1 and 1"},
  };
  for (const Refusal& c : cases) {
    const TypedProfileCheck check = CheckTypedProfile(c.text, false);
    EXPECT_FALSE(check.profile.has_value()) << c.name;
    EXPECT_EQ(check.message, c.message) << c.name;
  }
}

TEST_F(TypedProfileTest, TheMessageNamesWhereTheValuesReachFarthest) {
  const TypedProfileCheck check = CheckTypedProfile("2.31 * (1 - (x - 0.47)^2 / 4)", false);
  EXPECT_EQ(check.message, "values reach 2.31 at x = 0.47; the profile must stay within -1 and 1");
  EXPECT_TRUE(check.scalable);
  // Values that no scale brings within range are not offered the scale.
  EXPECT_FALSE(CheckTypedProfile("1/x", false).scalable);
  EXPECT_FALSE(CheckTypedProfile("1/x", true).profile.has_value());
}

TEST_F(TypedProfileTest, ScaleToFitDividesByTheLargestAbsoluteValue) {
  const TypedProfile scaled = Accepted("4*x^3 - x", true);
  EXPECT_EQ(scaled.Scale(), 3.0);
  EXPECT_EQ(scaled.Value(1.0), 1.0);
  EXPECT_EQ(scaled.Value(-1.0), -1.0);
  EXPECT_EQ(scaled.Value(0.5), (4 * 0.125 - 0.5) / 3.0);
  for (const double x : ProfileSamplePoints()) {
    if (x >= -1.0 && x <= 1.0) {
      EXPECT_LE(std::fabs(scaled.Value(x)), 1.0) << x;
    }
  }
  // A profile already within range is left as typed.
  EXPECT_EQ(Accepted("x / 2", true).Scale(), 1.0);
}

TEST_F(TypedProfileTest, TheLanguageHasItsFunctionsAndConstants) {
  const std::pair<const char*, double> cases[] = {
      {"abs(-0.5) + sqrt(0.04)", 0.7},
      {"exp(0) - log(e)", 0.0},
      {"sin(pi/2) - cos(0) + tan(0)", 0.0},
      {"asin(1) - acos(0) + atan(0)", 0.0},
      {"sinh(0) + cosh(0) - tanh(0)", 1.0},
      {"min(0.25, 0.5) + max(0.125, -1)", 0.375},
      {"-2^2/8", -0.5},
      {"2^-1", 0.5},
      {"0.5^2^-1", std::sqrt(0.5)},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_NEAR(Accepted(text).Value(0.0), expected, 1e-9) << text;
  }
  // pi and e are the nearest doubles, not the ten digits the mesh's angles are built from: an
  // expression's own numbers are measured exactly.
  EXPECT_EQ(Accepted("pi - 3").Value(0.0), std::numbers::pi - 3);
  EXPECT_EQ(Accepted("pi/4").Value(0.0), std::numbers::pi / 4);
  EXPECT_EQ(Accepted("e - 2").Value(0.0), std::numbers::e - 2);
}

// Beyond the ends, the straight line through the end value and the value 0.01 inside.
TEST_F(TypedProfileTest, ContinuesStraightBeyondTheEnds) {
  const TypedProfile circle = Accepted("sqrt(1 - x^2)");
  const double inside = std::sqrt(1 - 0.99 * 0.99);
  EXPECT_EQ(circle.Value(1.0), 0.0);
  EXPECT_NEAR(circle.Value(1.01), -inside, 1e-15);
  EXPECT_NEAR(circle.Value(1.02), -2 * inside, 1e-15);
  EXPECT_NEAR(circle.Value(-1.01), -inside, 1e-15);
  // A straight profile continues exactly as itself, so it matches its built-in twin there.
  const TypedProfile line = Accepted("abs(x)");
  viewSettings.profile = 0;
  for (const double x : {1.01, 1.02, 1.0100000000000002, -1.01, -1.02}) {
    EXPECT_EQ(line.Value(x), Profile(x)) << x;
  }
}

TEST_F(TypedProfileTest, ProfileEvaluatesTheInstalledOneWhileItIsSelected) {
  viewSettings.profile = kTypedProfile;
  EXPECT_EQ(Profile(-0.75), -0.75);  // nothing installed: as any unknown selection
  Select("x^2 / 2");
  EXPECT_EQ(Profile(-0.5), 0.125);
  EXPECT_EQ(CurrentTypedProfile()->Text(), "x^2 / 2");
  viewSettings.profile = 1;
  EXPECT_EQ(Profile(-0.5), 0.25);
  // A later text replaces the earlier one.
  Select("x / 4");
  EXPECT_EQ(Profile(-0.5), -0.125);
}

// The check covers every point the generators evaluate: each vertex of every mesh lies on a
// sample point, so no generation meets a value that was not checked.
TEST_F(TypedProfileTest, SamplePointsHoldEveryPointTheGeneratorsEvaluate) {
  const std::vector<double>& points = ProfileSamplePoints();
  auto sampled = [&points](double x) {
    return std::binary_search(points.begin(), points.end(), x);
  };
  Select("sqrt(1 - x^2)");
  for (int cylinders = 1; cylinders <= 99; ++cylinders) {
    for (const int approximation : {kFrustums, kCentered, kMinimum}) {
      Generate(kTypedProfile, approximation, cylinders, 3);
      for (int i = 1; i < vertexCount - 1; ++i) {
        ASSERT_TRUE(sampled(vertices[i].pos[0])) << cylinders << " " << i;
        ASSERT_TRUE(sampled(vertices[i].pos[0] + 0.01)) << cylinders << " " << i;
      }
    }
  }
  Generate(kTypedProfile, kFrustums, 10, 7, kGraph);
  for (int i = 1; i < vertexCount - 1; i += 2) {
    ASSERT_TRUE(sampled(vertices[i].pos[0])) << i;
  }
}

}  // namespace
