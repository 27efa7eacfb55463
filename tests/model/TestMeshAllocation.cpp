#include <gtest/gtest.h>

#include <cmath>

#include "ModelFixture.h"
#include "model/BuiltInProfiles.h"
#include "model/MeshAllocation.h"

namespace {

using MeshAllocation = ModelTest;

// A death test runs in a process of its own, which the build under node cannot start.
#if GTEST_HAS_DEATH_TEST
// An exhausted heap ends the process with status -1 (255 as the parent sees it) and writes
// nothing, whichever of the two arrays of either generator could not be allocated.
TEST_F(MeshAllocation, ExhaustedHeapEndsTheProcessSilently) {
  struct Case {
    const char* name;
    int drawMode;
    int successes;
  };
  const Case cases[] = {
      {"surface vertices", kSolid, 0},
      {"surface faces", kSolid, 1},
      {"graph vertices", kGraph, 0},
      {"graph faces", kGraph, 1},
  };
  for (const Case& c : cases) {
    Generate(0, kFrustums, 10, 7);
    EXPECT_EXIT(
        {
          FailMeshAllocationAfter(c.successes);
          Generate(1, kCentered, 20, 9, c.drawMode);
        },
        ::testing::ExitedWithCode(255), "^$")
        << c.name;
  }
}
#endif

TEST_F(MeshAllocation, ReleaseLeavesNoArrays) {
  Generate(0, kCentered, 10, 7);
  ReleaseMeshArrays();
  EXPECT_EQ(vertices, nullptr);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(vertexCount, 0);
  EXPECT_EQ(faceCount, 0);
  Generate(0, kCentered, 10, 7);
  EXPECT_EQ(vertexCount, 142);
}

using WholeMesh = ModelTest;

// Every count of cylinders at the smallest and largest sector counts, in every approximation
// and for every profile at the largest settings: each corner names a vertex of the array, each
// face a sector, each ring vertex carries a unit normal. Under the sanitizers this also shows
// that no generation writes outside its arrays.
TEST_F(WholeMesh, EverySettingStaysInsideItsArrays) {
  auto check = [](const char* what, int cylinders, int sectors) {
    for (int i = 0; i < faceCount; ++i) {
      const MeshFace& face = faces[i];
      for (int corner : {face.corner0, face.corner1, face.corner2, face.corner3}) {
        ASSERT_GE(corner, 0) << what << " " << cylinders << " x " << sectors << ", face " << i;
        ASSERT_LT(corner, vertexCount)
            << what << " " << cylinders << " x " << sectors << ", face " << i;
      }
      ASSERT_GE(face.sector, 0);
      ASSERT_LT(face.sector, sectors);
    }
    for (int i = 1; i < vertexCount - 1; ++i) {
      const double* n = vertices[i].normal;
      ASSERT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12)
          << what << " " << cylinders << " x " << sectors << ", vertex " << i;
    }
  };
  for (int approximation : {kFrustums, kCentered, kMinimum}) {
    for (int cylinders = 1; cylinders <= 99; ++cylinders) {
      for (int sectors : {3, 99}) {
        Generate(2, approximation, cylinders, sectors);
        check("approximation", cylinders, sectors);
      }
    }
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
      Generate(profile, approximation, 99, 99);
      check("profile", 99, 99);
      EXPECT_EQ(vertices[0].pos[0], -1.0);
      EXPECT_EQ(vertices[vertexCount - 1].pos[0], 1.0);
    }
  }
}

}  // namespace
