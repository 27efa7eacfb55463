// Shells about the y axis: the heights of every rule, worked by hand; the region's side of the
// axis and the refusal of one across it; the mesh of the solid, its inner wall, its bare shells
// and its growth from the axis outward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "ModelFixture.h"
#include "model/CurrentRegion.h"
#include "model/Shells.h"
#include "model/TypedProfile.h"

namespace {

constexpr double pi = std::numbers::pi;

class ShellsTest : public ModelTest {
 protected:
  // No growth runs unless a test starts one.
  void SetUp() override {
    ModelTest::SetUp();
    viewSettings.targetCylinders = 0;
  }
  void TearDown() override {
    ClearTypedProfile();
    viewSettings = StartViewSettings();
  }

  static void SelectShells(const char* outer, const char* inner, const char* from, const char* to) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, false, RevolutionAxis::kY);
    ASSERT_TRUE(check.profile.has_value()) << outer << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
    viewSettings.profile = kTypedProfile;
  }

  static double SumOfShells(std::int16_t approximation, int count) {
    Shell shells[kMaxPieces];
    ApproximationShells(approximation, count, shells);
    double volume = 0.0;
    for (int i = 0; i < count; ++i) {
      volume += ShellVolume(shells[i]);
    }
    return volume;
  }

  // The largest distance of a vertex from the axis of revolution, in the picture.
  static double LargestRadius() {
    double largest = 0.0;
    for (int i = 0; i < vertexCount; ++i) {
      largest = std::max(largest, std::hypot(vertices[i].pos[1], vertices[i].pos[2]));
    }
    return largest;
  }
};

// y = x - x^2 on [0, 1] in 4 shells of width 1/4, whose middles are m = 1/8, 3/8, 5/8, 7/8. A
// shell of height h over [m - 1/8, m + 1/8] holds pi ((m + 1/8)^2 - (m - 1/8)^2) h = (pi / 2) m h,
// so every sum is (pi / 2) * sum of m h:
// - Midpoint: h(m) = 7/64, 15/64, 15/64, 7/64; sum of m h = (7 + 45 + 75 + 49) / 512 = 11/32,
//   V = 11 pi / 64.
// - Left: h(0, 1/4, 1/2, 3/4) = 0, 3/16, 1/4, 3/16; sum = 50/128, V = 25 pi / 128.
// - Right: h(1/4, 1/2, 3/4, 1) = 3/16, 1/4, 3/16, 0; sum = 30/128, V = 15 pi / 128.
// - Lower: the smaller end, 0, 3/16, 3/16, 0; sum = 24/128, V = 3 pi / 32; "Minimum" the same.
// - Upper: the top of the curve, 1/4 at x = 1/2, is the end of the two middle slices: 3/16, 1/4,
//   1/4, 3/16; sum = 56/128, V = 7 pi / 32.
// - Centered: the mean of the ends, 3/32, 7/32, 7/32, 3/32; sum = 40/128, V = 5 pi / 32.
// - Frustums: the solid of the chords, 2 pi * the sum over the slices of the integral of x times
//   the chord from h0 to h1, which is (1/4) (h0 (2 x0 + x1) + h1 (x0 + 2 x1)) / 6: 1/256, 1/48,
//   13/384, 5/256, together 5/64, V = 5 pi / 32 as well.
// The exact volume is 2 pi * integral of x (x - x^2) = 2 pi (1/3 - 1/4) = pi / 6.
TEST_F(ShellsTest, EveryRuleOfTheParabolaInFourShellsAsWorkedByHand) {
  SelectShells("x - x^2", "", "0", "1");
  const struct {
    std::int16_t rule;
    double volume;
  } cases[] = {
      {kMidpointSum, 11.0 * pi / 64.0}, {kLeftSum, 25.0 * pi / 128.0},
      {kRightSum, 15.0 * pi / 128.0},   {kLowerSum, 3.0 * pi / 32.0},
      {kMinimumApproximation, 3.0 * pi / 32.0}, {kUpperSum, 7.0 * pi / 32.0},
      {kCenteredApproximation, 5.0 * pi / 32.0}, {kFrustumsApproximation, 5.0 * pi / 32.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SumOfShells(c.rule, 4), c.volume, 1e-14) << "rule " << c.rule;
  }
}

// Lower and Upper look between the ends: a slice over the top of a curve takes the top.
TEST_F(ShellsTest, UpperFindsTheTopInsideASlice) {
  SelectShells("x - x^2", "", "0", "1");
  Shell shells[kMaxPieces];
  ApproximationShells(kUpperSum, 3, shells);
  EXPECT_NEAR(shells[1].top0, 0.25, 1e-12);  // [1/3, 2/3] holds x = 1/2
  ApproximationShells(kLowerSum, 3, shells);
  EXPECT_NEAR(shells[1].top0, 2.0 / 9.0, 1e-12);  // its ends, h(1/3) = h(2/3) = 2/9
}

// sin(x) on [0, 3.1]: over a slice the largest height is 1 where the slice holds pi / 2, else
// that of an end, and the smallest is always an end's. With one shell the top is as far right
// of the best sample as the samples allow; its volume is pi 3.1^2 x 1 = 30.19071.
TEST_F(ShellsTest, LowerAndUpperFindTheExtremeWhereverItLiesInTheSlice) {
  SelectShells("sin(x)", "", "0", "3.1");
  EXPECT_NEAR(SumOfShells(kUpperSum, 1), pi * 3.1 * 3.1, 1e-12);
  for (const int count : {1, 2, 3, 4, 7, 10}) {
    Shell upper[kMaxPieces];
    Shell lower[kMaxPieces];
    ApproximationShells(kUpperSum, count, upper);
    ApproximationShells(kLowerSum, count, lower);
    for (int i = 0; i < count; ++i) {
      const double x0 = upper[i].x0;
      const double x1 = upper[i].x1;
      const double largest =
          x0 <= pi / 2.0 && pi / 2.0 <= x1 ? 1.0 : std::max(std::sin(x0), std::sin(x1));
      EXPECT_NEAR(upper[i].top0, largest, 1e-12) << count << " shells, shell " << i;
      EXPECT_NEAR(lower[i].top0, std::min(std::sin(x0), std::sin(x1)), 1e-12)
          << count << " shells, shell " << i;
    }
  }
}

// Left of the axis the shells still run from the axis outward, radius |x|.
TEST_F(ShellsTest, ARegionLeftOfTheAxisIsMirrored) {
  SelectShells("x^2", "", "-2", "-1");
  Shell shells[kMaxPieces];
  ApproximationShells(kLeftSum, 4, shells);
  EXPECT_DOUBLE_EQ(shells[0].r0, 1.0);
  EXPECT_DOUBLE_EQ(shells[3].r1, 2.0);
  // The left end of the slice nearest the axis, [-1.25, -1].
  EXPECT_DOUBLE_EQ(shells[0].top0, 1.5625);
  SelectShells("x^2", "", "1", "2");
  double mirrored = 0.0;
  double volume = 0.0;
  for (int i = 0; i < 4; ++i) {
    volume += ShellVolume(shells[i]);
  }
  ApproximationShells(kRightSum, 4, shells);
  for (int i = 0; i < 4; ++i) {
    mirrored += ShellVolume(shells[i]);
  }
  EXPECT_DOUBLE_EQ(volume, mirrored);
}

TEST_F(ShellsTest, OnlyARegionOnOneSideOfTheYAxisIsTaken) {
  const struct {
    const char* from;
    const char* to;
    bool taken;
  } cases[] = {{"-1", "1", false}, {"-0.001", "2", false}, {"0", "1", true},
               {"-2", "0", true},  {"-3", "-1", true},      {"1", "2", true}};
  for (const auto& c : cases) {
    const TypedProfileCheck check = CheckTypedRegion("x^2", "", c.from, c.to, false,
                                                     RevolutionAxis::kY);
    EXPECT_EQ(check.profile.has_value(), c.taken) << c.from << " " << c.to;
    if (!c.taken) {
      EXPECT_EQ(check.refusal.field, RegionField::kFrom);
      EXPECT_NE(check.message.find("one side"), std::string::npos) << check.message;
    }
  }
  // About the x axis the same region stays what it was.
  EXPECT_TRUE(CheckTypedRegion("x^2", "", "-1", "1", false).profile.has_value());
}

// y = 1 on [1, 2]: a tube whose inner wall stands at radius 1 round a hole, the outer at 2, both
// of height 1, fitted by the scale 1/2. Every rule gives its volume pi (2^2 - 1^2).
TEST_F(ShellsTest, ARegionAwayFromTheAxisHasItsInnerWall) {
  SelectShells("1", "", "1", "2");
  for (int rule = 0; rule <= kUpperSum; ++rule) {
    EXPECT_NEAR(SumOfShells(static_cast<std::int16_t>(rule), 5), 3.0 * pi, 1e-12) << rule;
  }
  Generate(kTypedProfile, kMidpointSum, 5, 8);
  const double scale = CurrentPictureFit().scale;
  EXPECT_DOUBLE_EQ(scale, 0.5);
  // The axis is cut from the base to the top.
  EXPECT_DOUBLE_EQ(vertices[0].pos[0], 0.0);
  EXPECT_DOUBLE_EQ(vertices[vertexCount - 1].pos[0], 0.5);
  double nearest = 1e9;
  int innerWallFaces = 0;
  for (int m = 0; m < faceCount; ++m) {
    const MeshFace& f = faces[m];
    for (const std::int16_t c : {f.corner0, f.corner1, f.corner2, f.corner3}) {
      nearest = std::min(nearest, std::hypot(vertices[c].pos[1], vertices[c].pos[2]));
    }
    // Upright faces whose normal points toward the axis: the hole's wall.
    const double radial = f.normal[1] * vertices[f.corner0].pos[1] + f.normal[2] * vertices[f.corner0].pos[2];
    innerWallFaces += f.normal[0] == 0.0 && radial < 0.0 ? 1 : 0;
  }
  EXPECT_NEAR(nearest, 0.5, 1e-12);
  EXPECT_EQ(innerWallFaces, 8);
  EXPECT_NEAR(LargestRadius(), 1.0, 1e-12);
}

// Whether point p lies inside the closed mesh: the parity of the faces that a ray from p
// crosses, each quad taken as the two triangles of its corners. The ray leans on no axis, so
// that it meets no edge of the regular rings.
bool InsideMesh(const double p[3]) {
  const double ray[3] = {0.2718, 0.6931, 0.6684};
  int crossings = 0;
  const auto sub = [](const double* a, const double* b, double* out) {
    for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
  };
  const auto cross = [](const double* a, const double* b, double* out) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
  };
  const auto dot = [](const double* a, const double* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  for (int m = 0; m < faceCount; ++m) {
    const MeshFace& f = faces[m];
    const std::int16_t corners[2][3] = {{f.corner0, f.corner1, f.corner2},
                                        {f.corner0, f.corner2, f.corner3}};
    for (const auto& t : corners) {
      // Moeller and Trumbore's test of the ray p + s ray, s > 0, against the triangle.
      double e1[3], e2[3], h[3], d[3], q[3];
      sub(vertices[t[1]].pos, vertices[t[0]].pos, e1);
      sub(vertices[t[2]].pos, vertices[t[0]].pos, e2);
      cross(ray, e2, h);
      const double det = dot(e1, h);
      if (std::fabs(det) < 1e-18) continue;
      sub(p, vertices[t[0]].pos, d);
      const double u = dot(d, h) / det;
      cross(d, e1, q);
      const double v = dot(ray, q) / det;
      const double s = dot(e2, q) / det;
      crossings += u >= 0.0 && v >= 0.0 && u + v <= 1.0 && s > 0.0 ? 1 : 0;
    }
  }
  return crossings % 2 == 1;
}

// Every face's normal points out of the solid: a step along it from the face's middle leaves
// the solid, a step against it enters, whatever the rule, with a hole or without, either side
// of the axis. Smooth shading's vertex normals lean the same way as the faces they belong to.
TEST_F(ShellsTest, EveryNormalPointsOutOfTheSolid) {
  const struct {
    const char* outer;
    const char* inner;
    const char* from;
    const char* to;
    int rule;
  } cases[] = {
      {"x - x^2", "", "0", "1", kMidpointSum},  {"x - x^2", "", "0", "1", kFrustums},
      {"1", "", "1", "2", kLeftSum},           {"2 + x", "x/2", "1", "3", kUpperSum},
      {"x^2", "", "-2", "-1", kRightSum},      {"x^2", "", "-2", "-1", kFrustums},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outer) + " over [" + c.from + ", " + c.to + "], rule " +
                 std::to_string(c.rule));
    SelectShells(c.outer, c.inner, c.from, c.to);
    Generate(kTypedProfile, c.rule, 4, 9);
    int checked = 0;
    for (int m = 0; m < faceCount; ++m) {
      const MeshFace& f = faces[m];
      // A face of no area (the wall of the shell at the axis, a step of no height) bounds
      // nothing: its diagonals are parallel or of no length.
      const double* a = vertices[f.corner0].pos;
      const double* b = vertices[f.corner1].pos;
      const double* c2 = vertices[f.corner2].pos;
      const double* d = vertices[f.corner3].pos;
      const double p[3] = {c2[0] - a[0], c2[1] - a[1], c2[2] - a[2]};
      const double q[3] = {d[0] - b[0], d[1] - b[1], d[2] - b[2]};
      const double area = std::hypot(p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                                     p[0] * q[1] - p[1] * q[0]);
      const double length = std::hypot(f.normal[0], f.normal[1], f.normal[2]);
      if (!(area > 1e-12) || !(length > 0.0)) {
        continue;
      }
      double middle[3] = {0.0, 0.0, 0.0};
      for (const std::int16_t corner : {f.corner0, f.corner1, f.corner2, f.corner3}) {
        for (int k = 0; k < 3; ++k) middle[k] += vertices[corner].pos[k] / 4.0;
      }
      double out[3];
      double in[3];
      for (int k = 0; k < 3; ++k) {
        out[k] = middle[k] + 1e-4 * f.normal[k] / length;
        in[k] = middle[k] - 1e-4 * f.normal[k] / length;
      }
      EXPECT_FALSE(InsideMesh(out)) << "face " << m;
      EXPECT_TRUE(InsideMesh(in)) << "face " << m;
      for (const std::int16_t corner : {f.corner0, f.corner1, f.corner2, f.corner3}) {
        const double* n = vertices[corner].normal;
        EXPECT_GE(n[0] * f.normal[0] + n[1] * f.normal[1] + n[2] * f.normal[2], 0.0)
            << "face " << m << ", corner " << corner;
      }
      ++checked;
    }
    EXPECT_GT(checked, 4 * 9);
  }
}

// While the growth runs toward 6 shells, step k shows the k shells nearest the axis, of the
// 6-shell approximation; a shell without height leaves the base bare and the solid in two.
TEST_F(ShellsTest, TheGrowthAddsTheShellsFromTheAxisOutward) {
  SelectShells("x", "", "0", "3");
  const int sectors = 5;
  viewSettings.targetCylinders = 6;
  for (int k = 1; k <= 6; ++k) {
    Generate(kTypedProfile, kRightSum, k, sectors);
    // One profile of 3 points per shell (two on its top, one on the base) and the base's first.
    EXPECT_EQ(vertexCount, (3 * k + 1) * sectors + 2) << k;
    EXPECT_EQ(faceCount, (3 * k + 1) * sectors) << k;
    EXPECT_NEAR(LargestRadius(), k * 0.5 * CurrentPictureFit().scale, 1e-12) << k;
  }
  // Left: the shell at the axis has h(0) = 0 and stands bare; the others are one solid.
  viewSettings.targetCylinders = 6;
  Generate(kTypedProfile, kLeftSum, 6, sectors);
  EXPECT_EQ(faceCount, (3 * 5 + 1) * sectors);
}

TEST_F(ShellsTest, GraphModeShowsTheRegionOrTheSumsRectanglesBesideTheUprightAxis) {
  SelectShells("x - x^2", "", "0", "1");
  Generate(kTypedProfile, kMidpointSum, 4, 7, kGraph);
  // The region's 100 flat quads, front and back, and over them the front and back of 4
  // rectangles standing on the x axis, listed before and after the region so that they lie over
  // it from either side; the axis at x = 0.
  EXPECT_EQ(faceCount, 200 + 2 * 8);
  for (int i = 1; i + 1 < vertexCount; ++i) {
    EXPECT_GE(vertices[i].pos[1], 0.0);
    EXPECT_GE(vertices[i].pos[0], 0.0);
  }
  int flat = 0;
  for (int f = 0; f < faceCount; ++f) {
    flat += faces[f].kind == 1 ? 1 : 0;
  }
  EXPECT_EQ(flat, 200) << "the rectangles are shaded apart from the region's flat colour";
  // The second rectangle's top, after the axis's vertex, the region's 202 and the first's 8.
  EXPECT_DOUBLE_EQ(vertices[1 + 202 + 8 + 1].pos[0], 15.0 / 64.0);
  Generate(kTypedProfile, kFrustumsApproximation, 4, 7, kGraph);
  EXPECT_EQ(faceCount, 200);
}

}  // namespace
