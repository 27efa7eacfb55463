#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>

#include "model/Region.h"
#include "model/TypedProfile.h"

namespace {

struct Texts {
  const char* f;
  const char* g;
  const char* a;
  const char* b;
};

// Regions of the lesson that are sound, up to their ends: a root at its end, curves that meet
// at both ends, ends typed as formulas.
TEST(Region, AcceptsSoundRegionsUpToTheirEnds) {
  const struct {
    Texts texts;
    double from, to;
  } cases[] = {
      {{"sqrt(x)", "", "0", "4"}, 0.0, 4.0},
      {{"sqrt(1 - x^2)", "", "-1", "1"}, -1.0, 1.0},
      {{"x", "x^2", "0", "1"}, 0.0, 1.0},
      {{"2x", "x^2", "0", "2"}, 0.0, 2.0},
      {{"sin(x)", "  ", "0", "pi"}, 0.0, std::numbers::pi},
      {{"1/x", "", "1", "2π"}, 1.0, 2 * std::numbers::pi},
      {{"log(x)", "", "1", "sqrt(2)"}, 1.0, std::sqrt(2.0)},
      {{"cos(x) + 1", "1 - cos(x)", "0", "pi/3"}, 0.0, std::numbers::pi / 3},
      {{"2", "sin(x)", "0", "3"}, 0.0, 3.0},
      {{"x^(1/3)", "", "0", "8"}, 0.0, 8.0},
      {{"1", "1", "0", "1"}, 0.0, 1.0},
      // Curves that meet where one of them rises with an unbounded slope, the washers of every
      // textbook: sqrt(x) over x^2 (3 pi / 10) and over x/2 (8 pi / 3), the same by powers.
      {{"sqrt(x)", "x^2", "0", "1"}, 0.0, 1.0},
      {{"sqrt(x)", "x/2", "0", "4"}, 0.0, 4.0},
      {{"x^(1/2)", "x^2", "0", "1"}, 0.0, 1.0},
      {{"x^(1/3)", "x", "0", "1"}, 0.0, 1.0},
  };
  for (const auto& c : cases) {
    const Texts& t = c.texts;
    const RegionCheck check = CheckRegion(t.f, t.g, t.a, t.b);
    ASSERT_TRUE(check.region.has_value()) << t.f << " / " << t.g << ": " << check.refusal.message;
    const Region& region = *check.region;
    EXPECT_EQ(region.from, c.from) << t.f;
    EXPECT_EQ(region.to, c.to) << t.f;
    EXPECT_EQ(region.outerText, t.f);
    EXPECT_EQ(region.inner.has_value(), std::string(t.g).find_first_not_of(' ') != std::string::npos)
        << t.f;
  }
}

// Each refusal names the text, the place in it and, for the values, the x where they fail.
TEST(Region, RefusesWhatIsNotSoundSayingWhere) {
  const struct {
    const char* name;
    Texts texts;
    RegionField field;
    std::size_t position;
    const char* message;
  } cases[] = {
      {"a narrow pole between any samples", {"1/(x - pi/4)", "", "0", "1"}, RegionField::kOuter, 2,
       "f(x): may have no finite value near x = 0.785: the \"/\" at character 2 divides by "
       "numbers near 0; the curve must be finite from a to b"},
      {"a pole far from any round number", {"x + 1/(x - 0.123456789)^2", "", "-1", "1"},
       RegionField::kOuter, 6,
       "f(x): may have no finite value near x = 0.123: the \"/\" at character 6 divides by "
       "numbers near 0; the curve must be finite from a to b"},
      {"a root below 0", {"sqrt(x)", "", "-1", "1"}, RegionField::kOuter, 1,
       "f(x): has no value at x = -1: sqrt at character 1 is given numbers below 0; the curve "
       "must be finite from a to b"},
      {"log at 0", {"log(x)", "", "0", "1"}, RegionField::kOuter, 1,
       "f(x): is infinite at x = 0: log at character 1 is given numbers at or below 0; the curve "
       "must be finite from a to b"},
      {"tan at pi/2", {"tan(x)", "", "0", "2"}, RegionField::kOuter, 1,
       "f(x): may have no finite value near x = 1.571: tan at character 1 meets one of its "
       "vertical asymptotes; the curve must be finite from a to b"},
      {"the inner curve's own fault", {"2", "asin(x)", "0", "2"}, RegionField::kInner, 1,
       "g(x): has no value at x = 1: asin at character 1 is given numbers beyond -1 and 1; the "
       "curve must be finite from a to b"},
      {"finite, but beyond what the pieces can show", {"1/(sin(x)^2 + cos(x)^2 - 1 + 1e-6)", "", "0", "1"},
       RegionField::kOuter, 0,
       "f(x): it could not be shown to be finite near x = 0.136 in the time allowed; a simpler "
       "form of the formula may be"},
      {"crossing curves", {"1 - x", "x", "0", "1"}, RegionField::kInner, 0,
       "g(x): the curves cross: g(x) is above f(x) at x = 0.5; the inner curve must stay between "
       "the axis and f(x)"},
      {"powers typed as superscripts", {"x³", "x²", "0.5", "1"}, RegionField::kInner, 0,
       "g(x): the curves cross: g(x) is above f(x) at x = 0.5; the inner curve must stay between "
       "the axis and f(x)"},
      {"an inner curve below the axis", {"2", "x - 1/2", "0", "1"}, RegionField::kInner, 0,
       "g(x): g(x) is below 0 at x = 0; the inner curve must stay at or above the axis"},
      {"a formula that does not read", {"2x +", "", "0", "1"}, RegionField::kOuter, 4,
       "f(x): \"+\" at character 4 has nothing after it"},
      {"an end in x", {"x", "", "0", "2x"}, RegionField::kTo, 2,
       "b: x at character 2: an end is a number, such as 0, 2.5 or pi/2"},
      {"an end that does not read", {"x", "", "pi/", "1"}, RegionField::kFrom, 3,
       "a: \"/\" at character 3 has nothing after it"},
      {"an end without a value", {"x", "", "0", "1/0"}, RegionField::kTo, 0,
       "b: it has no finite value"},
      {"the ends the wrong way", {"x", "", "1", "0"}, RegionField::kTo, 0,
       "b: b must be greater than a"},
      {"no interval", {"x", "", "1", "1"}, RegionField::kTo, 0, "b: b must be greater than a"},
  };
  for (const auto& c : cases) {
    const Texts& t = c.texts;
    const RegionCheck check = CheckRegion(t.f, t.g, t.a, t.b);
    EXPECT_FALSE(check.region.has_value()) << c.name;
    EXPECT_EQ(check.refusal.field, c.field) << c.name;
    EXPECT_EQ(check.refusal.position, c.position) << c.name;
    EXPECT_EQ(check.refusal.message, c.message) << c.name;
  }
}

// A pole as narrow as a double allows, and curves that touch without crossing against curves
// that cross by a hair: the proof tells them apart where no sampling could.
TEST(Region, TheProofSeesWhatSamplesMiss) {
  EXPECT_FALSE(CheckRegion("1/(x - 0.3)", "", "0", "1").region.has_value());
  EXPECT_TRUE(CheckRegion("1/((x - 0.3)^2 + 1e-6)", "", "0", "1").region.has_value());
  // Touching at x = 1/2 from below: (x - 1/2)^2 >= 0.
  EXPECT_TRUE(CheckRegion("x^2 + 1/4", "x", "0", "1").region.has_value());
  const RegionCheck hair = CheckRegion("x^2 + 1/4 - 1e-9", "x", "0", "1");
  ASSERT_FALSE(hair.region.has_value());
  EXPECT_NE(hair.refusal.message.find("above f(x) at x = 0.5"), std::string::npos)
      << hair.refusal.message;
  // Beside the root's unbounded slope: sqrt(x) meets x/2 at 0 and 4 and is crossed just after 4.
  EXPECT_FALSE(CheckRegion("sqrt(x)", "x/2", "0", "4.001").region.has_value());
  EXPECT_FALSE(CheckRegion("sqrt(x) - 1e-9", "x^2", "0", "1").region.has_value());
}

// The regions of the exercises, where the curves meet at the ends or a root reaches 0 there,
// each sound by the reason beside it; the proof must take every one, about either axis.
TEST(Region, TakesTheTextbookRegionsThatMeetAtTheirEnds) {
  const double pi = std::numbers::pi;
  // The largest doubles at or below 0.1 and sqrt(2): the doubles nearest them lie beyond the
  // roots of 0.01 - x^2 and 2 - x^2, where those curves have no value.
  const double belowTenth = std::nextafter(0.1, 0.0);
  const double belowRoot = std::nextafter(std::sqrt(2.0), 0.0);
  const struct {
    Texts texts;
    double from, to;
  } cases[] = {
      {{"x^2", "x^3", "0", "1"}, 0.0, 1.0},             // x^2 - x^3 = x^2 (1 - x)
      {{"x^2", "x^4", "0", "1"}, 0.0, 1.0},             // x^2 (1 - x^2)
      {{"x^2/2", "x^2/4", "0", "pi"}, 0.0, pi},         // x^2 / 4, touching at 0
      {{"e^x", "1", "0", "1"}, 0.0, 1.0},               // e^0 = 1, rising
      {{"sin(x)", "sin(x)/2", "0", "pi"}, 0.0, pi},     // sin(x) / 2 >= 0 up to pi
      {{"cos(x)", "0", "-pi/2", "pi/2"}, -pi / 2, pi / 2},
      {{"cos(x)", "1-x", "0", "1"}, 0.0, 1.0},          // 1 - cos(x) <= x^2 / 2 <= x
      {{"sqrt(sin(x))", "", "0", "pi"}, 0.0, pi},
      {{"sqrt(cos(x))", "", "-pi/2", "pi/2"}, -pi / 2, pi / 2},
      {{"sqrt(0.01-x^2)", "", "-0.1", "0.1"}, -belowTenth, belowTenth},
      {{"sqrt(2-x^2)", "", "0", "sqrt(2)"}, 0.0, belowRoot},
      // sqrt(2) sin(pi/4 - x), falling to 0 at pi/4, 4.3e-17 at the double below it.
      {{"cos(x)", "sin(x)", "0", "pi/4"}, 0.0, pi / 4},
  };
  for (const auto& c : cases) {
    const Texts& t = c.texts;
    for (const RevolutionAxis axis : {RevolutionAxis::kX, RevolutionAxis::kY}) {
      const bool acrossTheAxis = c.from < 0.0 && c.to > 0.0;
      if (axis == RevolutionAxis::kY && acrossTheAxis) {
        continue;
      }
      const TypedProfileCheck check = CheckTypedRegion(t.f, t.g, t.a, t.b, false, axis);
      ASSERT_TRUE(check.profile.has_value()) << t.f << " / " << t.g << ": " << check.message;
      EXPECT_EQ(check.profile->From(), c.from) << t.f;
      EXPECT_EQ(check.profile->To(), c.to) << t.f;
    }
  }
  // The ends taken lie within the roots: x^2 - 2 by a fused multiply-add, which rounds only once,
  // keeps its sign; 0.1 itself lies between the two doubles beside it.
  EXPECT_LT(std::fma(belowRoot, belowRoot, -2.0), 0.0);
  EXPECT_GT(std::fma(std::sqrt(2.0), std::sqrt(2.0), -2.0), 0.0);
  EXPECT_LT(belowTenth, 0.1);
}

// Where the curves touch at an end no double is, the proof takes them on the doubles within it
// and the curves as typed at the end itself: cos(x) stays above sin(x) up to pi/4, and is below
// it at pi/4 + 1e-17, which rounds to the same double. A pole at such an end stays refused.
TEST(Region, TellsCurvesApartAtAnEndBetweenDoubles) {
  EXPECT_TRUE(CheckRegion("cos(x)", "sin(x)", "0", "pi/4 - 1e-17").region.has_value());
  EXPECT_TRUE(CheckRegion("sin(x)", "cos(x)", "pi/4", "pi/2").region.has_value());
  for (const Texts& t : {Texts{"cos(x)", "sin(x)", "0", "pi/4 + 1e-17"},
                         Texts{"sin(x)", "cos(x)", "pi/4 - 1e-17", "pi/2"}}) {
    const RegionCheck check = CheckRegion(t.f, t.g, t.a, t.b);
    ASSERT_FALSE(check.region.has_value()) << t.a << " to " << t.b;
    EXPECT_EQ(check.refusal.message,
              "g(x): the curves cross: g(x) is above f(x) at x = 0.7854; the inner curve must stay "
              "between the axis and f(x)")
        << t.a << " to " << t.b;
  }
  for (const char* b : {"pi/4", "1"}) {
    const RegionCheck pole = CheckRegion("1/(x - pi/4)", "", "0", b);
    ASSERT_FALSE(pole.region.has_value()) << b;
    EXPECT_NE(pole.refusal.message.find("divides by numbers near 0"), std::string::npos)
        << pole.refusal.message;
  }
}

// A number is the one typed, not the double nearest it: 1 + 1e-17 is beyond asin's domain
// although it rounds to 1, 0.99999999999999999 is below 1, and 0.1 + 0.2 - 0.3 is 0 exactly,
// so each of these has no value somewhere on its interval, and g = 1 + 1e-16 lies above f = 1;
// the same holds of the numbers typed as ends.
TEST(Region, RefusesNumbersThatRoundIntoTheDomain) {
  const struct {
    Texts texts;
    RegionField field;
    const char* message;
  } cases[] = {
      {{"asin(1+1e-17)", "", "0", "1"}, RegionField::kOuter,
       "asin at character 1 is given numbers beyond -1 and 1"},
      {{"acos(x*1.00000000000000001)", "", "0.5", "1"}, RegionField::kOuter,
       "acos at character 1 is given numbers beyond -1 and 1"},
      {{"sqrt(0.99999999999999999-x)", "", "0.5", "1"}, RegionField::kOuter,
       "sqrt at character 1 is given numbers below 0"},
      {{"sqrt(0.1+0.2-0.3-x/1e17)", "", "0", "1"}, RegionField::kOuter,
       "sqrt at character 1 is given numbers below 0"},
      {{"1", "1+1e-16", "0", "1"}, RegionField::kInner,
       "g(x) may leave the space between the axis and f(x)"},
      // Ends as typed, beyond the doubles the region is drawn to: past the root and past 1.
      {{"sqrt(2-x^2)", "", "0", "sqrt(2)+1e-16"}, RegionField::kOuter,
       "has no value at x = 1.414: sqrt at character 1 is given numbers below 0"},
      {{"asin(x)", "", "0", "1+1e-17"}, RegionField::kOuter,
       "asin at character 1 is given numbers beyond -1 and 1"},
  };
  for (const auto& c : cases) {
    const Texts& t = c.texts;
    const RegionCheck check = CheckRegion(t.f, t.g, t.a, t.b);
    ASSERT_FALSE(check.region.has_value()) << t.f << " / " << t.g;
    EXPECT_EQ(check.refusal.field, c.field) << t.f;
    EXPECT_NE(check.refusal.message.find(c.message), std::string::npos) << check.refusal.message;
  }
}

// abs of an argument below 0 falls as the argument rises: |x - 2| - 1 is 1 - x on [0, 1], which
// meets 0.5 at x = 0.5 and is 0 at x = 1, below it.
TEST(Region, AbsAndMinTurnTheSlopeWhereTheirArgumentDoes) {
  const RegionCheck check = CheckRegion("abs(x-2)-1", "0.5", "0", "1");
  ASSERT_FALSE(check.region.has_value());
  EXPECT_NE(check.refusal.message.find("the curves cross"), std::string::npos)
      << check.refusal.message;
  EXPECT_TRUE(CheckRegion("abs(x-2)-1", "0.5", "0", "0.5").region.has_value());
  // At the kink x = 0, an end of [-1, 0], |x| falls into the interval although its slope from
  // the right is 1: |x| / 2 lies below |x| there, as min(x, -x) + 1 lies below 1 - |x| / 2.
  EXPECT_FALSE(CheckRegion("abs(x)/2", "abs(x)", "-1", "0").region.has_value());
  EXPECT_TRUE(CheckRegion("abs(x)", "abs(x)/2", "-1", "0").region.has_value());
  EXPECT_FALSE(CheckRegion("min(x,-x)+1", "1-abs(x)/2", "-1", "0").region.has_value());
}

// A formula built from the pieces a student types, by a fixed seed.
class RandomFormula {
 public:
  explicit RandomFormula(unsigned seed) : random_(seed) {}

  std::string Make(int depth) {
    static const char* const kLeaves[] = {"x", "x", "x", "1", "2", "0.5", "pi", "e", "0.1", "0"};
    static const char* const kFunctions[] = {"abs", "sqrt", "exp", "log", "sin", "cos",
                                             "tan", "atan", "cosh", "tanh", "asin", "acos"};
    if (depth == 0 || Pick(4) == 0) {
      return kLeaves[Pick(10)];
    }
    const std::string a = Make(depth - 1);
    switch (Pick(9)) {
      case 0: return "(" + a + "+" + Make(depth - 1) + ")";
      case 1: return "(" + a + "-" + Make(depth - 1) + ")";
      case 2: return "(" + a + "*" + Make(depth - 1) + ")";
      case 3: return "(" + a + "/" + Make(depth - 1) + ")";
      case 4: return "(" + a + ")^" + std::to_string(Pick(4));
      case 5: return "(" + a + ")^0.5";
      case 6: return "min(" + a + "," + Make(depth - 1) + ")";
      case 7: return "max(" + a + "," + Make(depth - 1) + ")";
      default: return std::string(kFunctions[Pick(12)]) + "(" + a + ")";
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

// Whatever the proof takes holds at every point tried: the curves have values, and g lies
// between 0 and f but for rounding. The pairs are made to meet and touch, as the exercises' do:
// a curve and its half, a curve less a square, |h| beside |h| / 2, min and max of two curves.
TEST(Region, WhatTheProofTakesHoldsAtEveryPointTried) {
  RandomFormula random(2027);
  const char* const ends[][2] = {{"0", "1"}, {"-1", "1"}, {"0", "pi"}, {"-1", "0"}, {"0", "pi/2"}};
  int taken = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string f = random.Make(3);
    std::string g;
    const std::string h = random.Make(2);
    switch (random.Pick(5)) {
      case 0: g = random.Make(3); break;
      case 1: g = "(" + f + ")/2"; break;
      case 2: g = "(" + f + ")-(" + h + ")^2"; break;
      case 3: f = "abs(" + h + ")"; g = f + "/2"; break;
      default: f = "max(" + h + "," + f + ")"; g = "min(" + h + "," + random.Make(2) + ")"; break;
    }
    if (random.Pick(2) == 0) {
      std::swap(f, g);
    }
    const auto& end = ends[random.Pick(5)];
    const RegionCheck check = CheckRegion(f, g, end[0], end[1]);
    if (!check.region) {
      continue;
    }
    ++taken;
    const Region& region = *check.region;
    for (int j = 0; j <= 1000; ++j) {
      const double x = region.from + (region.to - region.from) * j / 1000.0;
      const double outer = region.outer.Value(x);
      const double inner = region.inner->Value(x);
      const double rounding = 1e-9 * (1.0 + std::fabs(outer) + std::fabs(inner));
      ASSERT_TRUE(std::isfinite(outer) && std::isfinite(inner) && inner >= -rounding &&
                  inner <= outer + rounding)
          << f << " over " << g << " on [" << end[0] << ", " << end[1] << "] at x = " << x
          << ": " << outer << ", " << inner;
    }
  }
  // Enough of them are taken for the check to mean something.
  EXPECT_GT(taken, 500);
}

}  // namespace
