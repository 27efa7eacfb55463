#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "formula/ExpressionParser.h"
#include "formula/PreciseValue.h"

namespace {

std::optional<PreciseBounds> BoundsAt(const std::string& text, double x) {
  const ParsedExpression parsed = ParseExpression(text);
  EXPECT_TRUE(parsed.expression.has_value()) << text << ": " << parsed.refusal.message;
  return parsed.expression ? PreciseValueAt(*parsed.expression, x) : std::nullopt;
}

// Identities whose two sides are computed by different paths (the series of exp against e's
// decimals, sin and cos reduced by many quarter turns, the root squared): each difference is 0,
// and its bounds hold 0 within far less than a double's last place.
TEST(PreciseValue, HoldsIdentitiesFarBeyondADoublesPrecision) {
  const struct {
    const char* formula;
    double x;
  } cases[] = {
      {"exp(x) - e", 1.0},
      {"exp(x) exp(-x) - 1", 37.5},
      {"sin(x)^2 + cos(x)^2 - 1", 100000.0},
      {"2 sin(pi/6) - 1", 0.0},
      {"tan(x) - 1", std::numbers::pi / 4},  // the double, not pi/4: the value is near 0 only
      {"sqrt(x)^2 - x", 2.0},
      {"x^(1/2) x^(1/2) - 2", 2.0},
      {"cosh(x)^2 - sinh(x)^2 - 1", 3.0},
      {"(1 + tanh(x)) / (1 - tanh(x)) - exp(2x)", 0.5},
      {"0.1 + 0.2 - 0.3", 0.0},
  };
  for (const auto& c : cases) {
    const std::optional<PreciseBounds> bounds = BoundsAt(c.formula, c.x);
    ASSERT_TRUE(bounds.has_value()) << c.formula;
    const double width = static_cast<double>(bounds->high - bounds->low);
    EXPECT_LT(width, 1e-60) << c.formula;
    if (std::string(c.formula).starts_with("tan")) {
      EXPECT_LT(std::fabs(static_cast<double>(bounds->low)), 1e-15) << c.formula;
      continue;
    }
    EXPECT_LE(bounds->low, 0) << c.formula;
    EXPECT_GE(bounds->high, 0) << c.formula;
  }
}

// cos(x) - sin(x) at the double below pi/4 is sqrt(2) sin(pi/4 - x), about 4.3e-17: below the
// last place of either value, and worked here in long double from pi's own digits.
TEST(PreciseValue, SeesTheSignOfCurvesThatTouchBetweenDoubles) {
  const double end = std::numbers::pi / 4;
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double expected = std::sqrt(2.0L) * std::sin(pi / 4 - static_cast<long double>(end));
  const std::optional<PreciseBounds> bounds = BoundsAt("cos(x) - sin(x)", end);
  ASSERT_TRUE(bounds.has_value());
  EXPECT_GT(bounds->low, 0);
  EXPECT_NEAR(static_cast<double>(bounds->low), static_cast<double>(expected), 1e-19);
  const std::optional<PreciseBounds> beyond = BoundsAt("cos(x) - sin(x)", std::nextafter(end, 1.0));
  ASSERT_TRUE(beyond.has_value());
  EXPECT_LT(beyond->high, 0);
}

// What it does not bound it leaves to the doubles: no answer rather than a wrong one.
TEST(PreciseValue, GivesNoBoundsWhereTheValueMayNotBeFiniteOrIsNotWorkedOut) {
  for (const auto& [formula, x] : {std::pair{"1/(x - 1)", 1.0}, std::pair{"sqrt(x)", -1.0},
                                   std::pair{"log(x)", 2.0}, std::pair{"x^(1/3)", 8.0},
                                   std::pair{"1/(x - 0.5)", 0.5}}) {
    EXPECT_FALSE(BoundsAt(formula, x).has_value()) << formula;
  }
  // Of these, only the root of -1 is shown to have no value, at the operation typed first.
  const ParsedExpression root = ParseExpression("1 + sqrt(x)");
  ASSERT_TRUE(root.expression.has_value());
  const WrittenNode* at = ShownWithoutValue(*root.expression, {Rational(-1), Rational(-1)});
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->position, 5u);
  EXPECT_EQ(ShownWithoutValue(*root.expression, {Rational(-1), Rational(0)}), nullptr);
}

}  // namespace
