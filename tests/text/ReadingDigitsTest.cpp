// Three significant digits as a person reads them off a picture: trailing zeros kept, a value
// that rounds up to the next power of ten written with that power's digits.
#include <gtest/gtest.h>

#include <cmath>

#include "text/ReadingDigits.h"

namespace {

TEST(ReadingDigits, ThreeSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{2.0, "2.00"}, Case{1.41421356, "1.41"}, Case{0.4, "0.400"},
                        Case{1.0 / 12.0, "0.0833"}, Case{9.996, "10.0"}, Case{0.09996, "0.100"},
                        Case{123.4, "123"}, Case{1234.5, "1230"}, Case{-0.25, "-0.250"},
                        Case{0.0, "0"}, Case{std::nan(""), "-"}}) {
    EXPECT_EQ(text::ThreeDigits(c.value), c.text) << c.value;
  }
}

// A piece's volume beside the sum of the pieces: a rounding's remainder reads as zero in the
// sum's decimals, any real part keeps its three digits however small beside the sum.
TEST(ReadingDigits, APartOfAWhole) {
  struct Case {
    double part;
    double whole;
    const char* text;
  };
  for (const Case& c : {Case{4.65e-17, 0.942, "0.000"}, Case{-4.65e-17, 0.942, "0.000"},
                        Case{4.65e-17, 123.4, "0"}, Case{0.00123, 0.942, "0.00123"},
                        Case{2.51, 7.54, "2.51"}, Case{1e-12, 0.0, "0.00000000000100"}}) {
    EXPECT_EQ(text::ThreeDigitsOf(c.part, c.whole), c.text) << c.part << " of " << c.whole;
  }
}

}  // namespace
