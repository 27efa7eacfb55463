#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModelFixture.h"

namespace {

using FaceGeneration = ModelTest;

struct ExpectedFace {
  int corner0, corner1, corner2, corner3;
  int kind;
  int sector;
};

void ExpectFaces(const std::vector<ExpectedFace>& expected) {
  ASSERT_EQ(faceCount, static_cast<int>(expected.size()));
  for (int i = 0; i < faceCount; ++i) {
    const MeshFace& face = faces[i];
    const ExpectedFace& e = expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(face.corner0, e.corner0) << "face " << i;
    EXPECT_EQ(face.corner1, e.corner1) << "face " << i;
    EXPECT_EQ(face.corner2, e.corner2) << "face " << i;
    EXPECT_EQ(face.corner3, e.corner3) << "face " << i;
    EXPECT_EQ(face.kind, e.kind) << "face " << i;
    EXPECT_EQ(face.sector, e.sector) << "face " << i;
  }
}

TEST_F(FaceGeneration, Counts) {
  struct Case {
    int approximation;
    int cylinders;
    int sectors;
    int faces;
  };
  const Case cases[] = {
      {kFrustums, 10, 7, 84},    {kCentered, 10, 7, 147},    {kMinimum, 10, 7, 147},
      {kFrustums, 99, 99, 9999}, {kCentered, 99, 99, 19701}, {kMinimum, 99, 99, 19701},
      {kFrustums, 1, 5, 15},     {kCentered, 1, 5, 15},      {kMinimum, 1, 5, 15},
  };
  for (const Case& c : cases) {
    Generate(0, c.approximation, c.cylinders, c.sectors);
    EXPECT_EQ(faceCount, c.faces) << "approximation " << c.approximation << ", " << c.cylinders
                                  << " x " << c.sectors;
  }
}

TEST_F(FaceGeneration, FrustumsCornersKindsAndSectors) {
  Generate(0, kFrustums, 2, 3);
  ExpectFaces({
      {1, 2, 0, 0, 1, 0},
      {2, 3, 0, 0, 1, 1},
      {3, 1, 0, 0, 1, 2},  // left cap
      {1, 2, 5, 4, 0, 0},
      {2, 3, 6, 5, 0, 1},
      {3, 1, 4, 6, 0, 2},  // first side band
      {4, 5, 8, 7, 0, 0},
      {5, 6, 9, 8, 0, 1},
      {6, 4, 7, 9, 0, 2},  // second side band
      {7, 8, 10, 10, 1, 0},
      {8, 9, 10, 10, 1, 1},
      {9, 7, 10, 10, 1, 2},  // right cap
  });
}

TEST_F(FaceGeneration, CenteredHasAStepBandBetweenCylinders) {
  Generate(0, kCentered, 2, 3);
  ExpectFaces({
      {1, 2, 0, 0, 1, 0},
      {2, 3, 0, 0, 1, 1},
      {3, 1, 0, 0, 1, 2},  // left cap
      {1, 2, 5, 4, 0, 0},
      {2, 3, 6, 5, 0, 1},
      {3, 1, 4, 6, 0, 2},  // side band
      {4, 5, 8, 7, 1, 0},
      {5, 6, 9, 8, 1, 1},
      {6, 4, 7, 9, 1, 2},  // step band
      {7, 8, 11, 10, 0, 0},
      {8, 9, 12, 11, 0, 1},
      {9, 7, 10, 12, 0, 2},  // side band
      {10, 11, 13, 13, 1, 0},
      {11, 12, 13, 13, 1, 1},
      {12, 10, 13, 13, 1, 2},  // right cap
  });
}

TEST_F(FaceGeneration, OneCylinderHasNoStepBand) {
  for (int approximation : {kFrustums, kCentered, kMinimum}) {
    Generate(1, approximation, 1, 4);
    ExpectFaces({
        {1, 2, 0, 0, 1, 0},
        {2, 3, 0, 0, 1, 1},
        {3, 4, 0, 0, 1, 2},
        {4, 1, 0, 0, 1, 3},
        {1, 2, 6, 5, 0, 0},
        {2, 3, 7, 6, 0, 1},
        {3, 4, 8, 7, 0, 2},
        {4, 1, 5, 8, 0, 3},
        {5, 6, 9, 9, 1, 0},
        {6, 7, 9, 9, 1, 1},
        {7, 8, 9, 9, 1, 2},
        {8, 5, 9, 9, 1, 3},
    });
  }
}

TEST_F(FaceGeneration, CapsKeepTheAxisNormals) {
  Generate(2, kMinimum, 5, 6);
  for (int k = 0; k < 6; ++k) {
    const MeshFace& left = faces[k];
    const MeshFace& right = faces[faceCount - 6 + k];
    EXPECT_EQ(left.normal[0], -1.0);
    EXPECT_EQ(left.normal[1], 0.0);
    EXPECT_EQ(left.normal[2], 0.0);
    EXPECT_EQ(right.normal[0], 1.0);
    EXPECT_EQ(right.normal[1], 0.0);
    EXPECT_EQ(right.normal[2], 0.0);
  }
}

// The middle ring of the cone lies on the axis: the first band's third and fourth corners
// coincide, so its normal is spanned by the fourth corner instead.
TEST_F(FaceGeneration, ConeTipUsesTheFourthCorner) {
  Generate(0, kFrustums, 2, 4);
  const double firstBand[3] = {1.0, 1.0, 1.0};
  const double secondBand[3] = {-1.0, 1.0, 1.0};
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(faces[4].normal[axis], firstBand[axis], 1e-8);
    EXPECT_NEAR(faces[8].normal[axis], secondBand[axis], 1e-8);
  }
}

TEST_F(FaceGeneration, StepNormalsFaceWhereTheRadiusShrinks) {
  Generate(1, kCentered, 3, 4);
  for (int k = 0; k < 4; ++k) {
    const MeshFace& shrinking = faces[8 + k];  // at x = -1/3, from 0.556 to 0.111
    const MeshFace& growing = faces[16 + k];   // at x = +1/3, from 0.111 to 0.556
    EXPECT_EQ(shrinking.kind, 1);
    EXPECT_EQ(growing.kind, 1);
    EXPECT_NEAR(shrinking.normal[0], 0.0494, 1e-4) << "sector " << k;
    EXPECT_NEAR(growing.normal[0], -0.2469, 1e-4) << "sector " << k;
    for (int axis = 1; axis < 3; ++axis) {
      EXPECT_EQ(shrinking.normal[axis], 0.0);
      EXPECT_EQ(growing.normal[axis], 0.0);
    }
  }
}

// The square root of |x| has the same radius at -1/3 and +1/3 in exact arithmetic, so with
// "Minimum" all three cylinders share one radius. The ring positions are accumulated, though
// (-0.33333333333333337 and 0.33333333333333326), so the first two cylinders' radii differ in
// the last bit: the first step's normal is tiny rather than zero, the second's is exactly zero.
TEST_F(FaceGeneration, StepsBetweenEqualRadiiHaveZeroNormals) {
  Generate(3, kMinimum, 3, 4);
  for (int k = 0; k < 4; ++k) {
    const MeshFace& first = faces[8 + k];
    const MeshFace& second = faces[16 + k];
    EXPECT_NE(first.normal[0], 0.0);
    EXPECT_LT(std::fabs(first.normal[0]), 1e-15);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(second.normal[axis], 0.0) << "sector " << k;
    }
  }

  // Profile 0 with "Minimum" and 2 cylinders puts every ring on the axis: every band is
  // degenerate and gets the zero vector.
  Generate(0, kMinimum, 2, 3);
  for (int i = 3; i < faceCount - 3; ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(faces[i].normal[axis], 0.0) << "face " << i;
    }
  }
}

// Side normals point away from the axis: their radial part agrees with the direction of the
// face's first corner from the axis.
TEST_F(FaceGeneration, SideNormalsPointOutward) {
  Generate(2, kFrustums, 8, 9);
  for (int i = 9; i < faceCount - 9; ++i) {
    const MeshFace& face = faces[i];
    const MeshVertex& middle0 = vertices[face.corner0];
    const MeshVertex& middle1 = vertices[face.corner1];
    const double radialY = middle0.pos[1] + middle1.pos[1];
    const double radialZ = middle0.pos[2] + middle1.pos[2];
    if (std::fabs(radialY) + std::fabs(radialZ) < 1e-9) {
      continue;
    }
    EXPECT_GT(face.normal[1] * radialY + face.normal[2] * radialZ, 0.0) << "face " << i;
  }
}

}  // namespace
