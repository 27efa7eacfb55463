/*
 * Pins the profile functions, the screen mapping and the lookup tables to fixed numbers. Profile
 * takes its curve from the global viewSettings, so those tests write the selection before calling
 * it, and the table tests need BuildTables to have run first. Most doubles are compared exactly,
 * so merely reordering the arithmetic can fail a test.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "model/Profiles.h"
#include "model/Tables.h"
#include "settings/ViewSettings.h"

namespace {

struct ProfileCase {
  const char* name;
  int profile;
  double x;
  double expected;
};

TEST(ProfileFunctions, ValuesOfEachProfile) {
  // The inputs and results are exact in binary, such as the root of 0.25 being 0.5, so no
  // tolerance is needed.
  const ProfileCase cases[] = {
      {"absolute value", 0, -0.5, 0.5},
      {"square", 1, -0.5, 0.25},
      {"circle at its left end", 2, -1.0, 0.0},
      {"circle at its right end", 2, 1.0, 0.0},
      {"circle at the middle", 2, 0.0, 1.0},
      {"square root of the absolute value", 3, -0.25, 0.5},
      {"any other selection is the identity", 7, -0.75, -0.75},
  };
  for (const ProfileCase& c : cases) {
    viewSettings.profile = static_cast<std::int16_t>(c.profile);
    EXPECT_EQ(Profile(c.x), c.expected) << c.name;
  }
}

// Past either end the circle continues as the parabola 2 - 2x^2, which is negative there; the
// value is returned signed.
TEST(ProfileFunctions, CircleContinuesAsNegativeParabolaBeyondItsEnds) {
  viewSettings.profile = 2;
  // By hand, 2 - 2 x 1.0201 is -0.0402; the digits after that are rounding and depend on the order
  // of operations.
  EXPECT_EQ(Profile(1.01), -0.040200000000000014);
  EXPECT_EQ(Profile(-1.01), -0.040200000000000014);
}

// The same x must give 0.5 and then 0.25, so a result kept from the earlier selection would fail.
TEST(ProfileFunctions, FollowsTheSelectionAtEveryCall) {
  viewSettings.profile = 0;
  EXPECT_EQ(Profile(-0.5), 0.5);
  viewSettings.profile = 1;
  EXPECT_EQ(Profile(-0.5), 0.25);
}

TEST(ScreenMapping, ColumnsAndRowsTruncateTowardZero) {
  // One unit spans 100 columns, with x = 0 at column 200.
  EXPECT_EQ(XToColumn(-1.0), 100);
  EXPECT_EQ(XToColumn(0.0), 200);
  EXPECT_EQ(XToColumn(1.0), 300);
  // (-2.005 + 2) x 100 is -0.5, which truncates to 0, not down to -1.
  EXPECT_EQ(XToColumn(-2.005), 0);
  // Rows count downward from y = 0 at row 150, so y = 1 lies 100 rows higher, at row 50.
  EXPECT_EQ(YToRow(0.0), 150);
  EXPECT_EQ(YToRow(1.0), 50);
  // The product is truncated before the subtraction: 0.004 above y = 0 is still row 150.
  EXPECT_EQ(YToRow(0.004), 150);
  EXPECT_EQ(YToRow(-0.004), 151);
}

TEST(ScreenMapping, ColumnToX) {
  EXPECT_EQ(ColumnToX(100), -1.0);
  EXPECT_EQ(ColumnToX(150), -0.5);
  EXPECT_EQ(ColumnToX(300), 1.0);
  // Rounding leaves this slightly above 0.01, and the exact comparison keeps it that way.
  EXPECT_EQ(ColumnToX(201), 0.010000000000000231);
}

class LookupTables : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }
};

TEST_F(LookupTables, ShadeTableRows) {
  struct Row {
    int index;
    int level;
  };
  const Row rows[] = {{0, 0},   {1, 5},   {2, 8},   {3, 10},  {10, 18}, {25, 29}, {50, 42},
                      {75, 53}, {90, 59}, {97, 62}, {98, 63}, {99, 63}, {100, 63}};
  for (const Row& row : rows) {
    EXPECT_EQ(ShadeTable[row.index], row.level) << "index " << row.index;
  }
  // Starts at 1 because each entry is compared with the one before. With entry 0 pinned to 0
  // above, this also keeps every level from going negative.
  for (int i = 1; i < kShadeTableSize; ++i) {
    EXPECT_GE(ShadeTable[i], ShadeTable[i - 1]) << "levels never fall, index " << i;
    EXPECT_LE(ShadeTable[i], 63) << "index " << i;
  }
}

// The ten-digit pi leaves the quarter turns slightly off their exact zeros.
TEST_F(LookupTables, QuarterTurnsCarryTheTenDigitPi) {
  EXPECT_EQ(SinTable[0], 0.0);
  EXPECT_EQ(CosTable[0], 1.0);
  // The error grows with the angle, from about 2.05e-10 at 90 degrees to four times that at 360.
  // Where sine or cosine peaks, its effect is squared, far below a double's resolution, so those
  // entries are exactly 1 or -1.
  EXPECT_DOUBLE_EQ(CosTable[90], -2.0510342851533115e-10);
  EXPECT_DOUBLE_EQ(SinTable[180], -4.1020685703066231e-10);
  EXPECT_DOUBLE_EQ(CosTable[270], 6.1531028554599354e-10);
  EXPECT_DOUBLE_EQ(SinTable[360], 8.2041371406132461e-10);
  EXPECT_EQ(SinTable[90], 1.0);
  EXPECT_EQ(CosTable[180], -1.0);
  EXPECT_EQ(SinTable[270], -1.0);
  EXPECT_EQ(CosTable[360], 1.0);
}

}  // namespace
