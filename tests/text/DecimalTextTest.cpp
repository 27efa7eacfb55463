// The decimal text of doubles made from printf and strtod alone must be the standard library's,
// character for character: the ledger's numbers and the typed formulas read the same in every
// build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "text/DecimalText.h"

namespace {

// The bytes are copied, not converted, so any 64-bit pattern becomes the double it encodes. Random
// patterns therefore spread over every exponent, subnormals and infinities included, which a
// uniform range of values would hardly reach.
double FromBits(std::uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(DecimalText, WritesAsTheStandardLibraryAtEdgesAndRandomDoubles) {
  const double edges[] = {0.0,
                          -0.0,
                          1.0,
                          0.96,
                          0.1 + 0.2,
                          1e22,
                          1e21,
                          123456789012345680.0,
                          1e-7,
                          0.0001,
                          5e-324,
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::max(),
                          -2.5,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  // The edges include the smallest subnormal (5e-324), the smallest normal and the largest double,
  // and 0.1 + 0.2, which needs 17 digits: 0.30000000000000004.
  for (const double value : edges) {
    EXPECT_EQ(text::PortableShortestText(value), text::ShortestText(value)) << value;
    EXPECT_EQ(text::PortableShortestScientific(value), text::ShortestScientific(value)) << value;
  }
  // The fixed seed gives the same patterns in every run, so a mismatch can be reproduced.
  std::mt19937_64 random(24);
  for (int i = 0; i < 20000; ++i) {
    const double value = FromBits(random());
    // Patterns that encode NaN are skipped; infinities go on to the comparison.
    if (std::isnan(value)) {
      continue;
    }
    // ASSERT ends the test at the first mismatch; EXPECT could print thousands of them.
    ASSERT_EQ(text::PortableShortestText(value), text::ShortestText(value));
    ASSERT_EQ(text::PortableShortestScientific(value), text::ShortestScientific(value));
  }
  // Numbers as the ledger and the measures write them: short decimals of everyday size.
  std::uniform_real_distribution<double> everyday(-1000.0, 1000.0);
  for (int i = 0; i < 20000; ++i) {
    const double value = everyday(random);
    ASSERT_EQ(text::PortableShortestText(value), text::ShortestText(value));
  }
}

TEST(DecimalText, ReadsAsTheStandardLibrary) {
  const char* const texts[] = {"0",     "-0",      "1.5",   ".5",     "5.",       "1e5",
                               "1e",    "1e+",     "2E-3",  "+1",     " 1",       "0x1p3",
                               "-0x10", "inf",     "-inf",  "nan",    "infinity", "1e400",
                               "1e-400", "4.9e-324", "abc", "",       "-",        "12abc",
                               "1.7976931348623157e308", "0.1e-320", "-.e1"};
  for (const char* const item : texts) {
    const std::string textCopy = item;
    const char* first = textCopy.data();
    const char* last = first + textCopy.size();
    // Both start from a value that none of the texts spells, so a reader that reports success
    // without storing a result is caught by the comparison below.
    double expected = 7.0;
    double actual = 7.0;
    const text::ReadResult want = text::ReadDouble(first, last, &expected);
    const text::ReadResult got = text::PortableReadDouble(first, last, &actual);
    EXPECT_EQ(got.error, want.error) << '"' << item << '"';
    // The end is compared as an offset, which shows how much of a text such as "12abc" was
    // consumed, for failed reads too.
    EXPECT_EQ(got.end - first, want.end - first) << '"' << item << '"';
    // Values count only after a successful read, and NaN is left out because it is unequal even to
    // itself.
    if (want.error == std::errc{} && !std::isnan(expected)) {
      // -0.0 == 0.0 holds, so the sign needs a check of its own for "-0".
      EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << item;
      EXPECT_EQ(actual, expected) << item;
    }
  }
}

}  // namespace
