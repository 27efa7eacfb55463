#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ModelFixture.h"
#include "model/CurrentRegion.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"

namespace {

class RegionMeshTest : public ModelTest {
 protected:
  void TearDown() override {
    ClearTypedProfile();
    viewSettings.profile = 0;
  }

  static void SelectRegion(const char* outer, const char* inner, const char* from, const char* to) {
    TypedProfileCheck check = CheckTypedRegion(outer, inner, from, to, false);
    ASSERT_TRUE(check.profile.has_value()) << outer << ": " << check.message;
    InstallTypedProfile(std::move(*check.profile));
  }

  // The model-space fields of the whole mesh as bytes, so that two meshes compare bit for bit.
  static std::vector<unsigned char> MeshBytes() {
    std::vector<unsigned char> bytes;
    auto add = [&](const void* data, std::size_t size) {
      const auto* first = static_cast<const unsigned char*>(data);
      bytes.insert(bytes.end(), first, first + size);
    };
    for (int i = 0; i < vertexCount; ++i) {
      add(vertices[i].pos, sizeof vertices[i].pos);
      add(vertices[i].normal, sizeof vertices[i].normal);
    }
    for (int m = 0; m < faceCount; ++m) {
      const MeshFace& f = faces[m];
      const std::int16_t corners[] = {f.sector, f.corner0, f.corner1, f.corner2, f.corner3};
      add(&f.kind, sizeof f.kind);
      add(corners, sizeof corners);
      add(f.normal, sizeof f.normal);
    }
    return bytes;
  }

  static double LargestRadius() {
    double largest = 0.0;
    for (int i = 0; i < vertexCount; ++i) {
      largest = std::max(largest, std::hypot(vertices[i].pos[1], vertices[i].pos[2]));
    }
    return largest;
  }
};

// A region on [-1, 1] without an inner curve whose radius stays within 1 is the typed profile of
// old: the same mesh, bit for bit, in every mode and approximation.
TEST_F(RegionMeshTest, RegionOnTheUnitIntervalMakesTheTypedProfilesMesh) {
  for (const char* text : {"abs(x)", "x^2", "sqrt(1 - x^2)", "sqrt(abs(x))", "sin(pi*x)^2 - 0.5"}) {
    for (int mode : {kSolid, kWireframe, kGraph}) {
      for (int approximation : {kFrustums, kCentered, kMinimum}) {
        for (int cylinders : {1, 7, 49, 99}) {
          TypedProfileCheck old = CheckTypedProfile(text, false);
          ASSERT_TRUE(old.profile.has_value()) << text;
          InstallTypedProfile(std::move(*old.profile));
          Generate(kTypedProfile, approximation, cylinders, 11, mode);
          const std::vector<unsigned char> expected = MeshBytes();
          SelectRegion(text, "", "-1", "1");
          Generate(kTypedProfile, approximation, cylinders, 11, mode);
          EXPECT_TRUE(MeshBytes() == expected)
              << text << " mode " << mode << " approximation " << approximation << " cylinders "
              << cylinders;
        }
      }
    }
  }
}

struct FitCase {
  const char* name;
  const char* outer;
  const char* from;
  const char* to;
  double scale;  // picture units per problem unit
};

// One scale for both directions, fitted to the width 2 or to the radius 1, whichever is tighter;
// the interval is centred on the picture and the axis of revolution is the picture's x axis.
TEST_F(RegionMeshTest, RegionIsFittedByOneUniformScale) {
  const FitCase cases[] = {
      {"wide and low", "sqrt(x)", "0", "4", 0.5},
      {"narrow and tall", "3", "0", "1", 1.0 / 3.0},
      {"small", "x/10", "0", "0.5", 4.0},
      {"unit interval, radius 2", "2x", "-1", "1", 0.5},
  };
  for (const FitCase& c : cases) {
    SelectRegion(c.outer, "", c.from, c.to);
    Generate(kTypedProfile, kFrustums, 10, 8);
    const double a = RegionFrom();
    const double b = RegionTo();
    EXPECT_DOUBLE_EQ(CurrentPictureFit().scale, c.scale) << c.name;
    EXPECT_NEAR(vertices[0].pos[0], -(b - a) / 2 * c.scale, 1e-12) << c.name;
    EXPECT_NEAR(vertices[vertexCount - 1].pos[0], (b - a) / 2 * c.scale, 1e-12) << c.name;
    // Ring k of sector 0 lies on +y: its height over the picture's axis is the radius, scaled
    // as its distance along the axis is.
    for (int ring = 0; ring <= 10; ++ring) {
      const MeshVertex& v = vertices[1 + ring * 8];
      const double x = a + (v.pos[0] - vertices[0].pos[0]) / c.scale;
      EXPECT_NEAR(v.pos[1], std::fabs(OuterCurve(x)) * c.scale, 1e-12) << c.name << " ring " << ring;
    }
    EXPECT_LE(LargestRadius(), 1.0 + 1e-12) << c.name;
  }
}

// A washer: the outer rings, then the inner ones; its ends are annuli between them, faces[0] one
// of the left end, and every wall's normals point out of the material.
TEST_F(RegionMeshTest, WasherHasAnInnerWallAndAnnularEnds) {
  SelectRegion("x", "x^2", "0", "1");
  for (int approximation : {kFrustums, kCentered, kMinimum}) {
    const int cylinders = 4;
    const int sectors = 6;
    Generate(kTypedProfile, approximation, cylinders, sectors);
    const int rings = approximation == kFrustums ? cylinders + 1 : 2 * cylinders;
    const int bands = (approximation == kFrustums ? cylinders : 2 * cylinders - 1) * sectors;
    ASSERT_EQ(vertexCount, 2 * rings * sectors + 2);
    ASSERT_EQ(faceCount, 2 * sectors + 3 * bands);
    const int innerBase = 1 + rings * sectors;
    for (int i = 0; i < rings * sectors; ++i) {
      const MeshVertex& outer = vertices[1 + i];
      const MeshVertex& inner = vertices[innerBase + i];
      EXPECT_EQ(outer.pos[0], inner.pos[0]) << i;
      EXPECT_LE(std::hypot(inner.pos[1], inner.pos[2]), std::hypot(outer.pos[1], outer.pos[2]) + 1e-15);
      // Outward on the outer wall, toward the axis on the inner one.
      EXPECT_GT(outer.normal[1] * outer.pos[1] + outer.normal[2] * outer.pos[2], -1e-15) << i;
      EXPECT_LT(inner.normal[1] * inner.pos[1] + inner.normal[2] * inner.pos[2], 1e-15) << i;
    }
    EXPECT_EQ(faces[0].normal[0], -1.0);
    EXPECT_EQ(faces[faceCount - 1].normal[0], 1.0);
    for (int m = 0; m < faceCount; ++m) {
      for (int corner : {faces[m].corner0, faces[m].corner1, faces[m].corner2, faces[m].corner3}) {
        ASSERT_TRUE(corner > 0 && corner < vertexCount - 1) << "face " << m;
      }
    }
    // The inner wall's side faces face the axis: the sector-0 face of the third cylinder, just
    // past +y toward +z, has a normal pointing down.
    const MeshFace& innerSide =
        faces[sectors + bands + (approximation == kFrustums ? 2 : 4) * sectors];
    EXPECT_EQ(innerSide.sector, 0);
    EXPECT_LT(innerSide.normal[1], 0.0);
    // The outer wall is listed twice, around the inner one.
    for (int m = 0; m < bands; ++m) {
      EXPECT_EQ(faces[sectors + m].corner0, faces[sectors + 2 * bands + m].corner0);
      EXPECT_EQ(faces[sectors + m].normal[1], faces[sectors + 2 * bands + m].normal[1]);
    }
  }
}

TEST_F(RegionMeshTest, WasherStaysWithinTheSixteenBitCountsAtEveryCount) {
  SelectRegion("2 + sin(x)", "1", "0", "pi");
  for (int approximation : {kFrustums, kCentered, kMinimum}) {
    Generate(kTypedProfile, approximation, 99, 99);
    EXPECT_GT(vertexCount, 0);
    EXPECT_GT(faceCount, 0);
    EXPECT_EQ((vertexCount - 2) % MeshSectors(), 0);
  }
  // Every count the growth animation passes through makes whole rings and faces that name them.
  for (int approximation : {kFrustums, kCentered}) {
    for (int cylinders = 1; cylinders <= 99; ++cylinders) {
      Generate(kTypedProfile, approximation, cylinders, 99);
      const int sectors = MeshSectors();
      ASSERT_EQ((vertexCount - 2) % (2 * sectors), 0) << cylinders;
      for (int m = 0; m < faceCount; ++m) {
        for (int corner : {faces[m].corner0, faces[m].corner1, faces[m].corner2, faces[m].corner3}) {
          ASSERT_TRUE(corner > 0 && corner < vertexCount - 1) << cylinders << " face " << m;
        }
        ASSERT_LT(faces[m].sector, sectors);
      }
    }
  }
  Generate(kTypedProfile, kFrustums, 99, 99);
  EXPECT_EQ(MeshSectors(), 99);
  Generate(kTypedProfile, kCentered, 99, 99);
  EXPECT_EQ(MeshSectors(), 55);
}

TEST_F(RegionMeshTest, GraphModeShowsTheRegionBetweenTheCurves) {
  SelectRegion("x", "x^2", "0", "1");
  Generate(kTypedProfile, kFrustums, 10, 8, kGraph);
  ASSERT_EQ(vertexCount, 204);
  ASSERT_EQ(faceCount, 200);
  const double scale = CurrentPictureFit().scale;
  EXPECT_EQ(scale, 1.0);  // radius 1 on a width of 1
  // The axis is cut at the first and last vertices, both on it.
  EXPECT_EQ(vertices[0].pos[1], 0.0);
  EXPECT_EQ(vertices[vertexCount - 1].pos[1], 0.0);
  for (int i = 0; i <= 100; ++i) {
    const MeshVertex& lower = vertices[1 + 2 * i];
    const MeshVertex& upper = vertices[2 + 2 * i];
    const double x = lower.pos[0] + 0.5;
    EXPECT_NEAR(lower.pos[1], x * x, 1e-12) << i;
    EXPECT_NEAR(upper.pos[1], x, 1e-12) << i;
  }
  EXPECT_EQ(faces[0].corner0, 1);
  EXPECT_EQ(faces[0].corner3, 2);
  EXPECT_EQ(faces[199].corner2, 202);
}

// The curve of the picture is the outer curve through the fit, and the axis beyond the ends.
TEST_F(RegionMeshTest, ProfileCurveOutlinesTheRegion) {
  SelectRegion("sqrt(x)", "", "1", "2");
  viewSettings.profile = kTypedProfile;
  const PictureFit fit = CurrentPictureFit();
  EXPECT_NEAR(Profile(fit.ToPicture(1.5)), std::sqrt(1.5) * fit.scale, 1e-12);
  EXPECT_EQ(Profile(fit.ToPicture(2.0) + 0.01), 0.0);
  EXPECT_EQ(Profile(fit.ToPicture(1.0) - 0.01), 0.0);
}

}  // namespace
