// The region bounded by its curves: textbook exercises whose crossings were worked by hand, found
// soundly and in the order of x, the outer curve taken from the axis, and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "model/BoundedRegion.h"

namespace {

// Each row leaves out the ends of the interval, so CheckBoundedRegion has to find them where the
// curves cross. The row then checks both ends, the curve taken as outer and the sentence
// describing the crossings. The checks after the loop reach the same search through
// CheckTypedRegion, with ends that are blank or written as #n.
TEST(BoundedRegion, TheRegionBetweenTheCrossingsAsTheBookPosesIt) {
  // 2 = x^2 at plus and minus this root. The ends are compared with it at full precision, while
  // the sentence prints six digits, 1.41421.
  const double root2 = std::sqrt(2.0);
  const struct {
    const char* outer;
    const char* inner;
    // Crossings count from 1 at the left, and nullopt leaves the choice to the check. x^3 - x
    // crosses at -1, 0 and 1, so {2, 3} means 0 to 1. sin(x) has 20 multiples of pi on each side
    // of 0 within 64, 41 crossings in all, so number 21 is x = 0 and 22 is pi.
    std::optional<CrossingPair> between;
    double from;  // the crossings by hand
    double to;
    const char* outerCurve;  // the one taken as outer
    const char* said;
  } cases[] = {
      {"x", "x^2", std::nullopt, 0.0, 1.0, "x", "f and g cross at x = 0 and x = 1"},
      {"x^2", "x", std::nullopt, 0.0, 1.0, "x",
       "f and g cross at x = 0 and x = 1; y = x is the outer curve, farther from the axis"},
      {"sqrt(x)", "x^2", std::nullopt, 0.0, 1.0, "sqrt(x)", "f and g cross at x = 0 and x = 1"},
      {"x - x^2", "", std::nullopt, 0.0, 1.0, "x - x^2", "f crosses the x axis at x = 0 and x = 1"},
      {"4 - x^2", "", std::nullopt, -2.0, 2.0, "4 - x^2",
       "f crosses the x axis at x = -2 and x = 2"},
      {"2", "x^2", std::nullopt, -root2, root2, "2",
       "f and g cross at x = -1.41421 and x = 1.41421"},
      {"x^3 - x", "", CrossingPair{2, 3}, 0.0, 1.0, "x^3 - x",
       "f crosses the x axis at x = 0 and x = 1 (crossings 2 and 3 of 3)"},
      {"sin(x)", "", CrossingPair{21, 22}, 0.0, std::numbers::pi, "sin(x)",
       "f crosses the x axis at x = 0 and x = 3.14159 (crossings 21 and 22 of 41)"},
  };
  for (const auto& c : cases) {
    const TypedProfileCheck check =
        CheckBoundedRegion(c.outer, c.inner, false, RevolutionAxis::kX, c.between);
    ASSERT_TRUE(check.profile.has_value()) << c.outer << ": " << check.message;
    const TypedProfile& region = *check.profile;
    // The tolerance is absolute and only a few steps of a double wide: neighbouring doubles near
    // pi are about 4.4e-16 apart.
    EXPECT_NEAR(region.From(), c.from, 1e-15) << c.outer;
    EXPECT_NEAR(region.To(), c.to, 1e-15) << c.outer;
    // The order of the arguments does not decide this: x^2 is passed first with x, yet at x = 0.5
    // the line is at 0.5 and the parabola at 0.25, so x is expected.
    EXPECT_EQ(region.Text(), c.outerCurve) << c.outer;
    EXPECT_EQ(region.Crossings(), c.said) << c.outer;
  }
  // Blank ends in the dialog's check mean the same.
  const TypedProfileCheck blank = CheckTypedRegion("x", "x^2", "", " ", false);
  ASSERT_TRUE(blank.profile.has_value()) << blank.message;
  EXPECT_EQ(blank.profile->FromText(), "0");
  EXPECT_EQ(blank.profile->ToText(), "1");
  // And crossings picked by their numbers.
  const TypedProfileCheck picked = CheckTypedRegion("x^3 - x", "", " #1", "#2 ", false);
  ASSERT_TRUE(picked.profile.has_value()) << picked.message;
  // The ends read back as the positions of the crossings, not as the typed #1 and #2, and the
  // spaces around those are ignored.
  EXPECT_EQ(picked.profile->FromText(), "-1");
  EXPECT_EQ(picked.profile->ToText(), "0");
  // The two ways of giving an end do not mix, even though 0 is itself a crossing here. The message
  // names b, the end that is not a pick.
  const TypedProfileCheck half = CheckTypedRegion("x^3 - x", "", "#1", "0", false);
  EXPECT_EQ(half.message,
            "b: the other end picks a crossing by its number; pick both that way, as #1 and #2");
}

TEST(BoundedRegion, RefusesWithTheCrossingsItFound) {
  const struct {
    const char* outer;
    const char* inner;
    std::optional<CrossingPair> between;
    RevolutionAxis axis;
    const char* message;
  } cases[] = {
      {"x^3 - x", "", std::nullopt, RevolutionAxis::kX,
       "a: f crosses the x axis 3 times, at x = -1, x = 0 and x = 1: pick two of them by their "
       "numbers from the left, #1 to #3, as a and b"},
      {"x^3 - x", "", CrossingPair{3, 1}, RevolutionAxis::kX,
       "a: f crosses the x axis 3 times, at x = -1, x = 0 and x = 1: pick two of them by their "
       "numbers from the left, the first before the second, #1 to #3"},
      {"x^3 - x", "", CrossingPair{2, 4}, RevolutionAxis::kX,
       "a: f crosses the x axis 3 times, at x = -1, x = 0 and x = 1: pick two of them by their "
       "numbers from the left, the first before the second, #1 to #3"},
      {"x^2 + 1", "", std::nullopt, RevolutionAxis::kX,
       "a: f never crosses the x axis between x = -64 and x = 64; give the ends of the interval"},
      {"x + 1", "", std::nullopt, RevolutionAxis::kX,
       "a: f crosses the x axis only at x = -1 between x = -64 and x = 64; give the ends of the interval"},
      {"x", "x + 1", std::nullopt, RevolutionAxis::kX,
       "a: f and g never cross between x = -64 and x = 64; give the ends of the interval"},
      {"4 - x^2", "", std::nullopt, RevolutionAxis::kY,
       "a: about the y axis the region must lie on one side of it (a >= 0 or b <= 0), but it runs "
       "from x = -2 to x = 2"},
      {"x +", "x", std::nullopt, RevolutionAxis::kX, "f(x): \"+\" at character 3 has nothing after it"},
  };
  for (const auto& c : cases) {
    // A reversed pair, {3, 1}, and one past the last crossing, {2, 4}, get the same message. The
    // last row fails in parsing, so its message names f(x) rather than an end.
    const TypedProfileCheck check = CheckBoundedRegion(c.outer, c.inner, false, c.axis, c.between);
    EXPECT_FALSE(check.profile.has_value()) << c.outer;
    EXPECT_EQ(check.message, c.message) << c.outer;
  }
  // Curves that touch cannot be told from curves that cross twice there.
  const TypedProfileCheck touching = CheckBoundedRegion("x^2", "", false, RevolutionAxis::kX, std::nullopt);
  // x^2 meets the axis at 0 without changing sign. Only the start of the message is compared,
  // which leaves the printed position free.
  EXPECT_FALSE(touching.profile.has_value());
  EXPECT_EQ(touching.message.rfind("a: where f crosses the x axis could not be told near x = ", 0), 0u)
      << touching.message;
}

}  // namespace
