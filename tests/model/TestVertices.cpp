#include <gtest/gtest.h>

#include <cmath>

#include "ModelFixture.h"
#include "model/Tables.h"
#include "model/RoundedTrig.h"

namespace {

using VertexGeneration = ModelTest;

TEST_F(VertexGeneration, Counts) {
  struct Case {
    int approximation;
    int cylinders;
    int sectors;
    int vertices;
  };
  const Case cases[] = {
      {kFrustums, 10, 7, 79},    {kCentered, 10, 7, 142},    {kMinimum, 10, 7, 142},
      {kFrustums, 99, 99, 9902}, {kCentered, 99, 99, 19604}, {kMinimum, 99, 99, 19604},
      {kFrustums, 1, 5, 12},     {kCentered, 1, 5, 12},      {kMinimum, 1, 5, 12},
  };
  for (const Case& c : cases) {
    Generate(0, c.approximation, c.cylinders, c.sectors);
    EXPECT_EQ(vertexCount, c.vertices)
        << "approximation " << c.approximation << ", " << c.cylinders << " x " << c.sectors;
  }
}

TEST_F(VertexGeneration, FrustumsOfTheAbsoluteValue) {
  Generate(0, kFrustums, 2, 3);
  ASSERT_EQ(vertexCount, 11);

  const MeshVertex& left = vertices[0];
  EXPECT_EQ(left.pos[0], -1.0);
  EXPECT_EQ(left.pos[1], 0.0);
  EXPECT_EQ(left.pos[2], 0.0);
  EXPECT_EQ(left.normal[0], -1.0);
  EXPECT_EQ(left.normal[1], 0.0);
  EXPECT_EQ(left.normal[2], 0.0);

  // First ring: x = -1 on radius 1, sector 0 on +y and the angle growing toward +z. The
  // profile falls there, so the normals lean toward +x.
  const double expected[3][6] = {
      {-1.0, 1.0, 0.0, 0.7071, 0.7071, 0.0},
      {-1.0, -0.5, 0.8660, 0.7071, -0.3536, 0.6124},
      {-1.0, -0.5, -0.8660, 0.7071, -0.3536, -0.6124},
  };
  for (int k = 0; k < 3; ++k) {
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(vertices[1 + k].pos[axis], expected[k][axis], 1e-4) << "sector " << k;
      EXPECT_NEAR(vertices[1 + k].normal[axis], expected[k][3 + axis], 1e-4) << "sector " << k;
    }
  }
  EXPECT_EQ(vertices[1].pos[1], 1.0);

  // The middle ring has radius 0 and the last radius 1; the profile rises at both.
  for (int index = 4; index <= 9; ++index) {
    EXPECT_NEAR(vertices[index].normal[0], -0.7071, 1e-4) << "vertex " << index;
  }
  for (int index = 4; index <= 6; ++index) {
    EXPECT_EQ(vertices[index].pos[0], 0.0);
    EXPECT_EQ(vertices[index].pos[1], 0.0);
    EXPECT_EQ(vertices[index].pos[2], 0.0);
  }
  EXPECT_EQ(vertices[7].pos[0], 1.0);
  EXPECT_EQ(vertices[7].pos[1], 1.0);

  const MeshVertex& right = vertices[10];
  EXPECT_EQ(right.pos[0], 1.0);
  EXPECT_EQ(right.normal[0], 1.0);
  EXPECT_EQ(right.normal[1], 0.0);
}

// Ring positions are sums of dx from -1, so they miss -1 + i dx in the last bits, while the
// right axis vertex is computed as cylinders x dx - 1.
TEST_F(VertexGeneration, RingsAccumulateTheirXButTheRightAxisVertexDoesNot) {
  Generate(1, kFrustums, 3, 4);
  const double ringX[4] = {-1.0, -0.33333333333333337, 0.33333333333333326, 0.9999999999999999};
  for (int q = 0; q < 4; ++q) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(vertices[1 + q * 4 + k].pos[0], ringX[q]) << "ring " << q;
    }
  }
  EXPECT_EQ(vertices[vertexCount - 1].pos[0], 1.0);

  for (int cylinders : {49, 98}) {
    Generate(0, kCentered, cylinders, 3);
    EXPECT_EQ(vertices[vertexCount - 1].pos[0], 0.9999999999999998) << cylinders;
  }
}

// The sector angle is a running sum of dA, not k x dA; with 99 sectors the two differ in the
// last bits for some sectors and so do the positions.
TEST_F(VertexGeneration, SectorAngleIsAccumulated) {
  Generate(0, kFrustums, 1, 99);
  const double dA = kFullTurn / 99;
  double angle = 0.0;
  int sectorsWhereProductDiffers = 0;
  for (int k = 0; k < 99; ++k) {
    const double cosine = Rounded(Trig::Cos, angle);
    const double sine = Rounded(Trig::Sin, angle);
    ASSERT_EQ(vertices[1 + k].pos[1], cosine) << "sector " << k;
    ASSERT_EQ(vertices[1 + k].pos[2], sine) << "sector " << k;
    if (Rounded(Trig::Cos, k * dA) != cosine || Rounded(Trig::Sin, k * dA) != sine) {
      ++sectorsWhereProductDiffers;
    }
    angle = angle + dA;
  }
  EXPECT_GT(sectorsWhereProductDiffers, 0) << "the case no longer tells the two apart";
}

// The slope is a forward difference of the signed profile. For the circle the sample past
// x = 1 reaches the negative parabola, so the last ring leans toward +x.
TEST_F(VertexGeneration, SlopesOfTheCircleAtBothEnds) {
  Generate(2, kFrustums, 10, 7);
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(vertices[1 + k].normal[0], -0.9975, 1e-4);
    EXPECT_NEAR(vertices[vertexCount - 2 - k].normal[0], 0.9704, 1e-4);
  }
}

TEST_F(VertexGeneration, NormalsAreUnitAndRadial) {
  Generate(3, kCentered, 7, 11);
  for (int i = 1; i < vertexCount - 1; ++i) {
    const double* n = vertices[i].normal;
    EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12) << "vertex " << i;
  }
}

struct RadiusCase {
  const char* name;
  int profile;
  int approximation;
  int cylinders;
  double radii[4];  // radius of each ring along x, at sector 0
};

TEST_F(VertexGeneration, RadiiOfEachApproximation) {
  const RadiusCase cases[] = {
      {"frustums take the profile at each ring", 0, kFrustums, 2, {1.0, 0.0, 1.0, 0.0}},
      {"centered takes the mean of the end radii", 0, kCentered, 2, {0.5, 0.5, 0.5, 0.5}},
      {"minimum takes the smaller end radius", 0, kMinimum, 2, {0.0, 0.0, 0.0, 0.0}},
      {"centered of the circle on one cylinder", 2, kCentered, 1, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const RadiusCase& c : cases) {
    Generate(c.profile, c.approximation, c.cylinders, 3);
    const int rings = (vertexCount - 2) / 3;
    for (int q = 0; q < rings; ++q) {
      EXPECT_EQ(vertices[1 + q * 3].pos[1], c.radii[q]) << c.name << ", ring " << q;
    }
  }
}

// Stepped approximations: the two rings of a cylinder share its radius, and the next cylinder
// starts at the x where the previous one ended.
TEST_F(VertexGeneration, SteppedRingsPairUp) {
  Generate(1, kMinimum, 3, 4);
  ASSERT_EQ(vertexCount, 26);
  const double expectedX[6] = {-1.0,
                               -0.33333333333333337,
                               -0.33333333333333337,
                               0.33333333333333326,
                               0.33333333333333326,
                               0.9999999999999999};
  for (int q = 0; q < 6; ++q) {
    EXPECT_EQ(vertices[1 + q * 4].pos[0], expectedX[q]) << "ring " << q;
  }
  for (int cylinder = 0; cylinder < 3; ++cylinder) {
    EXPECT_EQ(vertices[1 + 8 * cylinder].pos[1], vertices[5 + 8 * cylinder].pos[1]);
  }
  // The middle cylinder spans -1/3 .. 1/3, where the smaller end radius is 1/9.
  EXPECT_NEAR(vertices[9].pos[1], 1.0 / 9.0, 1e-15);
}

}  // namespace
