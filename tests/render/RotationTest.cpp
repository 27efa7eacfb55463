/*
 * Checks the turning of points, their projection and the shading of normals against values worked
 * out by hand, and which matrix entries a change of angle rewrites. Angles and brightness reach
 * the renderer through the global viewSettings, and RotatePoint keeps its matrix and the angles it
 * was built for in the global rotationCache. Both outlive a test, so each test sets what it
 * depends on, and the tables are built before each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/Tables.h"
#include "render/Rotation.h"
#include "settings/ViewSettings.h"

namespace {

class RenderRotation : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }

  static void SetAngles(int x, int y, int z) {
    viewSettings.rotX = static_cast<std::int16_t>(x);
    viewSettings.rotY = static_cast<std::int16_t>(y);
    viewSettings.rotZ = static_cast<std::int16_t>(z);
  }

  static void Rotate(double x, double y, double z, double out[3]) {
    const double in[3] = {x, y, z};
    RotatePoint(in, out);
  }
};

// Leaves room for rounding, as the tabled cosine of 90 need not be exactly 0.
constexpr double kNear = 1e-9;

TEST_F(RenderRotation, FirstCallAtZeroComputesTheIdentityAndCopiesExactly) {
  rotationCache = RotationCache{};  // as the run starts, whichever tests ran before
  SetAngles(0, 0, 0);
  // No cached angle may equal 0 here, or the first call could take the matrix for current and
  // never compute it.
  EXPECT_EQ(rotationCache.cachedAngles[0], -1);
  const double in[3] = {0.3, -1.25, 0.7};
  double out[3];
  RotatePoint(in, out);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Exact comparison works because every sine is 0 and every cosine 1, so no product rounds.
      EXPECT_EQ(rotationCache.rotationMatrix[row][column], row == column ? 1.0 : 0.0);
    }
    EXPECT_EQ(out[row], in[row]);
    EXPECT_EQ(rotationCache.cachedAngles[row], 0);
  }
}

struct RotationCase {
  const char* name;
  int x, y, z;
  double in[3];
  double expected[3];
};

// The last case needs both turns in order: Y carries +z to +x, then Z carries +x on to +y.
TEST_F(RenderRotation, TurnsAboutXThenYThenZ) {
  const RotationCase cases[] = {
      {"x90 turns +y to +z", 90, 0, 0, {0, 1, 0}, {0, 0, 1}},
      {"z90 turns +x to +y", 0, 0, 90, {1, 0, 0}, {0, 1, 0}},
      {"y90 turns +z to +x", 0, 90, 0, {0, 0, 1}, {1, 0, 0}},
      {"y90 turns +x to -z", 0, 90, 0, {1, 0, 0}, {0, 0, -1}},
      // About x first: +y goes to +z, which z leaves alone; z first would give -x.
      {"x90 z90 keeps x first", 90, 0, 90, {0, 1, 0}, {0, 0, 1}},
      {"y90 z90 takes +z to +y", 0, 90, 90, {0, 0, 1}, {0, 1, 0}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetAngles(c.x, c.y, c.z);
    double out[3];
    RotatePoint(c.in, out);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out[i], c.expected[i], kNear);
    }
  }
}

TEST_F(RenderRotation, XNinetyUsesTheTableEntriesAsTheyAre) {
  SetAngles(90, 0, 0);
  double out[3];
  Rotate(0, 1, 0, out);
  EXPECT_EQ(out[0], 0.0);
  // Compared exactly: a cosine that is not quite 0 must come through without being snapped to 0.
  EXPECT_EQ(out[1], CosTable[90]);
  EXPECT_EQ(out[2], SinTable[90]);
}

// Marks every matrix entry, changes the angles, rotates once and reports which entries were
// written again, as a 3 x 3 picture ("X" recomputed, "." kept).
std::string RecomputedAfter(int x, int y, int z) {
  // NaN can't be mistaken for a computed entry, since finite sines and cosines never give one. The
  // cached angles stay as they are, so RotatePoint still trusts the entries of unchanged angles;
  // the kept ones make the rotated point NaN, which is why it is ignored.
  const double marker = std::numeric_limits<double>::quiet_NaN();
  for (auto& row : rotationCache.rotationMatrix) {
    for (double& entry : row) {
      entry = marker;
    }
  }
  viewSettings.rotX = static_cast<std::int16_t>(x);
  viewSettings.rotY = static_cast<std::int16_t>(y);
  viewSettings.rotZ = static_cast<std::int16_t>(z);
  const double in[3] = {1, 2, 3};
  double out[3];
  RotatePoint(in, out);
  std::string picture;
  for (const auto& row : rotationCache.rotationMatrix) {
    for (double entry : row) {
      picture += std::isnan(entry) ? '.' : 'X';
    }
    picture += '/';
  }
  return picture;
}

// Z has no part in the bottom row, so a change of Z keeps it. X has no part in cos Y cos Z and cos
// Y sin Z, so a change of X keeps those two but rewrites the whole bottom row, -sin Y included.
// The last case rewrites all nine entries, so no marker stays behind in the shared cache.
TEST_F(RenderRotation, RecomputesOnlyTheEntriesOfTheAnglesThatChanged) {
  struct Case {
    const char* name;
    int x, y, z;
    const char* recomputed;
  };
  // Each row starts from the angles of the row before.
  const Case cases[] = {
      {"first call", 10, 20, 30, "XXX/XXX/XXX/"}, {"nothing changed", 10, 20, 30, ".../.../.../"},
      {"z only", 10, 20, 31, "XXX/XXX/.../"},     {"x only", 11, 20, 31, ".XX/.XX/XXX/"},
      {"y only", 11, 21, 31, "XXX/XXX/XXX/"},     {"x and z", 12, 21, 32, "XXX/XXX/XXX/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecomputedAfter(c.x, c.y, c.z), c.recomputed);
    EXPECT_EQ(rotationCache.cachedAngles[0], c.x);
    EXPECT_EQ(rotationCache.cachedAngles[1], c.y);
    EXPECT_EQ(rotationCache.cachedAngles[2], c.z);
  }
}

TEST_F(RenderRotation, PartialRecomputationGivesTheFullMatrix) {
  // Walk through angle changes one axis at a time, then compare with a matrix built in one go.
  const int steps[][3] = {{30, 0, 0}, {30, 40, 0}, {30, 40, 20}, {31, 40, 20}, {31, 359, 20}};
  for (const auto& s : steps) {
    SetAngles(s[0], s[1], s[2]);
    double out[3];
    Rotate(1, 2, 3, out);
  }
  const double sX = SinTable[31], cX = CosTable[31];
  const double sY = SinTable[359], cY = CosTable[359];
  const double sZ = SinTable[20], cZ = CosTable[20];
  // The product of the Z, Y and X turns, with X applied first. With Y and Z at 0 the middle column
  // is (0, cX, sX): +y turning towards +z. The comparison is exact, so regrouping these terms
  // could fail it by a rounding.
  const double full[3][3] = {
      {cY * cZ, sX * sY * cZ - cX * sZ, cX * sY * cZ + sX * sZ},
      {cY * sZ, sX * sY * sZ + cX * cZ, cX * sY * sZ - sX * cZ},
      {-sY, sX * cY, cX * cY},
  };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(rotationCache.rotationMatrix[row][column], full[row][column]);
    }
  }
}

// Columns are (x + 2) * 100 and rows 300 less (y + 1.5) * 100, each product truncated. For
// (-0.001, -0.001), 199.9 gives column 199 and 149.9 gives 149, so row 151. At x = -2.005 the
// product -0.5 becomes column 0, where rounding down would give -1.
TEST_F(RenderRotation, ProjectTruncatesTowardZero) {
  struct Case {
    double x, y;
    int column, row;
  };
  const Case cases[] = {
      {0, 0, 200, 150},     {1.4, 0, 340, 150},    {-1.4, 0, 60, 150},
      {0, 1.4, 200, 10},    {0, -1.4, 200, 290},   {-0.001, -0.001, 199, 151},
      {-1.0, 1.0, 100, 50}, {1.0, -1.0, 300, 250}, {-2.005, 0, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    const double eye[3] = {c.x, c.y, 123.0};
    // The -7 shows that both outputs are written, and the z of 123 that depth moves nothing.
    std::int16_t column = -7;
    std::int16_t row = -7;
    Project(eye, column, row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

// The level comes from the table at 100 z, truncated, and a z below 0 counts as 0. A z of 0.5 has
// level 42, so brightness 5 gives 47; a z of 1 has 63, which brightness 5 can't raise. Both bases
// must get the same offset.
TEST_F(RenderRotation, ShadeAddsBrightnessToTheTableLevelAndCapsAt63) {
  struct Case {
    double z;
    int brightness;
    int expected;  // above the base colour
  };
  const Case cases[] = {
      {-0.7, 5, 5}, {0.009, 5, 5}, {0.0, 0, 0},    {1.0, 0, 63},   {1.0, 5, 63},
      {0.5, 5, 47}, {0.1, 63, 63}, {0.25, 10, 39}, {-1.0, 63, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "z " << c.z << " brightness " << c.brightness);
    viewSettings.brightness = static_cast<std::int16_t>(c.brightness);
    const double normal[3] = {0.0, 0.0, c.z};
    EXPECT_EQ(Shade(normal, 144), 144 + c.expected);
    EXPECT_EQ(Shade(normal, 80), 80 + c.expected);
  }
}

TEST_F(RenderRotation, InputsBeyondTheTablesStayInside) {
  // A normal longer than 1 reads the last shade entry; an angle outside 0..359 its turn.
  const double longNormal[3] = {0.0, 0.0, 1.5};
  // Brightness 0 leaves the table level alone to reach 143; at 63 the cap would give that for any
  // normal.
  viewSettings.brightness = 0;
  EXPECT_EQ(Shade(longNormal, 80), 143);
  // Each angle alone, with a point whose image depends on it: 450 turns as 90 about X, -270
  // as 90 about Z, -320 as 40 about Y.
  struct Case {
    const char* name;
    int x, y, z;
    double in[3];
    double out[3];
  };
  const Case cases[] = {
      {"x 450", 450, 0, 0, {0, 1, 0}, {0, CosTable[90], SinTable[90]}},
      {"z -270", 0, 0, -270, {1, 0, 0}, {CosTable[90], SinTable[90], 0}},
      {"y -320", 0, -320, 0, {1, 0, 0}, {CosTable[40], 0, -SinTable[40]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAngles(c.x, c.y, c.z);
    double out[3];
    Rotate(c.in[0], c.in[1], c.in[2], out);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(out[i], c.out[i], kNear) << "component " << i;
    }
  }
}

}  // namespace
