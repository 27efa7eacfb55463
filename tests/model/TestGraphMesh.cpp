#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "ModelFixture.h"

namespace {

using GraphMesh = ModelTest;

TEST_F(GraphMesh, SameCountsForAnySettings) {
  struct Case {
    int approximation;
    int cylinders;
    int sectors;
  };
  const Case cases[] = {{kFrustums, 10, 7}, {kCentered, 1, 3}, {kMinimum, 99, 99}};
  for (const Case& c : cases) {
    Generate(1, c.approximation, c.cylinders, c.sectors, kGraph);
    EXPECT_EQ(vertexCount, 203);
    EXPECT_EQ(faceCount, 200);
  }
}

TEST_F(GraphMesh, FacesPairFrontAndBackOverEachStrip) {
  Generate(0, kFrustums, 10, 7, kGraph);
  struct Case {
    int face;
    int corners[4];
    double normalZ;
  };
  const Case cases[] = {
      {0, {0, 2, 3, 1}, 1.0},
      {1, {0, 2, 3, 1}, -1.0},
      {198, {198, 200, 201, 199}, 1.0},
      {199, {198, 200, 201, 199}, -1.0},
  };
  for (const Case& c : cases) {
    const MeshFace& face = faces[c.face];
    EXPECT_EQ(face.corner0, c.corners[0]) << "face " << c.face;
    EXPECT_EQ(face.corner1, c.corners[1]) << "face " << c.face;
    EXPECT_EQ(face.corner2, c.corners[2]) << "face " << c.face;
    EXPECT_EQ(face.corner3, c.corners[3]) << "face " << c.face;
    EXPECT_EQ(face.kind, 1) << "face " << c.face;
    EXPECT_EQ(face.sector, 0) << "face " << c.face;
    EXPECT_EQ(face.normal[0], 0.0) << "face " << c.face;
    EXPECT_EQ(face.normal[1], 0.0) << "face " << c.face;
    EXPECT_EQ(face.normal[2], c.normalZ) << "face " << c.face;
  }
}

TEST_F(GraphMesh, AxisAndCurvePoints) {
  Generate(0, kFrustums, 10, 7, kGraph);
  for (int i = 0; i <= 100; ++i) {
    const MeshVertex& axis = vertices[2 * i];
    const MeshVertex& curve = vertices[2 * i + 1];
    EXPECT_EQ(axis.pos[1], 0.0);
    EXPECT_EQ(curve.pos[0], axis.pos[0]);
    EXPECT_EQ(curve.pos[1], std::fabs(axis.pos[0]));
    EXPECT_EQ(axis.normal[2], 1.0);
    EXPECT_EQ(curve.normal[2], 1.0);
  }
  EXPECT_EQ(vertices[0].pos[0], -1.0);
  EXPECT_EQ(vertices[1].pos[1], 1.0);
  // The sample points are sums of 0.02, which overshoot 1 at the end.
  EXPECT_EQ(vertices[200].pos[0], 1.000000000000001);
  const MeshVertex& last = vertices[202];
  EXPECT_EQ(last.pos[0], 1.0200000000000011);
  EXPECT_EQ(last.pos[1], 0.0);
  EXPECT_EQ(last.pos[2], 0.0);
  EXPECT_EQ(last.normal[0], 0.0);
  EXPECT_EQ(last.normal[1], 0.0);
  EXPECT_EQ(last.normal[2], -1.0);
}

// The last curve point lies just past x = 1, where the circle continues as 2 - 2x^2: its
// height is the absolute value of that small negative number, 20 units in the last place of 1.
TEST_F(GraphMesh, CircleEndsOnTheOuterBranch) {
  Generate(2, kFrustums, 10, 7, kGraph);
  EXPECT_EQ(vertices[1].pos[1], 0.0);
  EXPECT_EQ(vertices[201].pos[1], 20 * DBL_EPSILON);
}

// Leaving the Graph mode rebuilds the surface mesh in place of the strips; under the leak
// checker this also shows that the strips are released.
TEST_F(GraphMesh, SwitchingBackReplacesTheArrays) {
  for (int drawMode : {kSolid, kWireframe}) {
    Generate(0, kFrustums, 10, 7, kGraph);
    ASSERT_EQ(vertexCount, 203);
    Generate(0, kFrustums, 10, 7, drawMode);
    EXPECT_EQ(vertexCount, 79);
    EXPECT_EQ(faceCount, 84);
    EXPECT_EQ(vertices[78].pos[0], 1.0);
    EXPECT_EQ(vertices[78].normal[0], 1.0);
    EXPECT_EQ(faces[0].normal[0], -1.0);
    EXPECT_EQ(faces[83].corner2, 78);
  }
}

}  // namespace
