// The bounds of a typed number hold its exact decimal value, and are the one double itself only
// where the text is exactly that double. The expected side of each inexact text is worked from
// the double's own decimal expansion, written beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/DecimalBounds.h"

namespace {

double Below(double v) {
  return std::nextafter(v, -std::numeric_limits<double>::infinity());
}
double Above(double v) {
  return std::nextafter(v, std::numeric_limits<double>::infinity());
}

TEST(DecimalBounds, HoldTheTypedValueOnTheSideTheNearestDoubleMisses) {
  enum Side { kExact, kNearestAbove, kNearestBelow };
  const struct {
    const char* text;
    Side side;
  } cases[] = {
      {"2", kExact},
      {"0.5", kExact},
      {".25", kExact},
      {"5.", kExact},
      {"2.50e0", kExact},
      {"1e22", kExact},                 // 2^22 5^22, and 5^22 < 2^53
      {"0", kExact},
      {"0e-999", kExact},
      {"0.1", kNearestAbove},           // 0.1000000000000000055511...
      {"0.01", kNearestAbove},          // 0.01000000000000000020816...
      {"0.3", kNearestBelow},           // 0.2999999999999999888977...
      {"1e23", kNearestBelow},          // 99999999999999991611392
      {"0.99999999999999999", kNearestAbove},  // reads as 1
      {"1.00000000000000001", kNearestBelow},  // reads as 1
      {"1e-17", kNearestAbove},         // 1.0000000000000000715e-17
      {"1e-400", kNearestBelow},        // reads as 0: too close to 0 for a double
  };
  for (const auto& c : cases) {
    const double nearest = std::strtod(c.text, nullptr);
    const text::DecimalBounds bounds = text::BoundsOfDecimal(c.text, nearest);
    switch (c.side) {
      case kExact:
        EXPECT_EQ(bounds.low, nearest) << c.text;
        EXPECT_EQ(bounds.high, nearest) << c.text;
        break;
      case kNearestAbove:
        EXPECT_EQ(bounds.low, Below(nearest)) << c.text;
        EXPECT_EQ(bounds.high, nearest) << c.text;
        break;
      case kNearestBelow:
        EXPECT_EQ(bounds.low, nearest) << c.text;
        EXPECT_EQ(bounds.high, Above(nearest)) << c.text;
        break;
    }
  }
}

}  // namespace
