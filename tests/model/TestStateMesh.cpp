// The mesh of a state made beside the viewer's: the same records GenerateVertices makes for that
// state, and the viewer's mesh arrays and settings untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "ModelFixture.h"
#include "model/StateMesh.h"
#include "model/TypedProfile.h"

namespace {

// Each case fills the viewer's global arrays with one mesh, has MeshOf build the mesh of a second
// state, and checks that the globals did not move. It then makes that second state the viewer's
// own, generates it through the globals, and compares the two results record by record. The
// settings, the mesh arrays and the installed typed profile are shared globals, so the order
// matters: MeshOf has to run before the viewer takes over its state.
class StateMeshTest : public ModelTest {
 protected:
  void TearDown() override {
    ClearTypedProfile();
    viewSettings = StartViewSettings();
  }
};

// The fields a generator writes, bit for bit.
bool SameVertex(const MeshVertex& a, const MeshVertex& b) {
  // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, and a NaN matches the
  // same NaN.
  return std::memcmp(a.pos, b.pos, sizeof a.pos) == 0 &&
         std::memcmp(a.normal, b.normal, sizeof a.normal) == 0;
}

bool SameFace(const MeshFace& a, const MeshFace& b) {
  return a.kind == b.kind && a.sector == b.sector && a.corner0 == b.corner0 &&
         a.corner1 == b.corner1 && a.corner2 == b.corner2 && a.corner3 == b.corner3 &&
         std::memcmp(a.normal, b.normal, sizeof a.normal) == 0;
}

bool SameMeshSettings(const ViewSettings& a, const ViewSettings& b) {
  return a.profile == b.profile && a.approximation == b.approximation &&
         a.cylinders == b.cylinders && a.targetCylinders == b.targetCylinders &&
         a.sectors == b.sectors && a.revealedSectors == b.revealedSectors &&
         a.drawMode == b.drawMode;
}

TEST_F(StateMeshTest, MakesWhatGenerationMakesForTheStateAndLeavesTheViewersMeshAlone) {
  const struct {
    const char* name;
    const char* outer;  // "" for the built-in profile
    const char* inner;
    const char* from;
    const char* to;
    RevolutionAxis axis;
    std::int16_t approximation;
    int cylinders, sectors;
    std::int16_t drawMode;
  } cases[] = {
      {"a built-in profile", "", "", "", "", RevolutionAxis::kX, kFrustums, 10, 7, kSolid},
      {"a washer by the upper sum", "x", "x^2", "0", "1", RevolutionAxis::kX, kUpperSum, 6, 9,
       kSolid},
      {"shells about the y axis", "x - x^2", "", "0", "1", RevolutionAxis::kY, kMidpointSum, 5,
       8, kSolid},
      {"the Graph mode of a left sum", "sqrt(x)", "", "0", "4", RevolutionAxis::kX, kLeftSum, 8,
       7, kGraph},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTypedProfile();
    std::int16_t profile = 2;
    // With an empty outer curve nothing is installed and the built-in profile 2 stays selected.
    if (*c.outer != '\0') {
      TypedProfileCheck check = CheckTypedRegion(c.outer, c.inner, c.from, c.to, false, c.axis);
      ASSERT_TRUE(check.profile.has_value()) << check.message;
      InstallTypedProfile(std::move(*check.profile));
      profile = kTypedProfile;
    }
    // The viewer shows another state, whose mesh MeshOf must leave where it is.
    Generate(profile, kCentered, 3, 5);
    // The viewer has 3 cylinders and 5 sectors, values no case uses, so its mesh differs from the
    // one asked for. Of the mesh only the addresses and the vertex count are kept, not the
    // records.
    const ViewSettings viewer = viewSettings;
    const MeshVertex* viewerVertices = vertices;
    const std::int16_t viewerVertexCount = vertexCount;
    const MeshFace* viewerFaces = faces;

    // Starting from the viewer's settings carries over the profile and every other field not set
    // below.
    ViewSettings state = viewer;
    state.approximation = c.approximation;
    state.cylinders = static_cast<std::int16_t>(c.cylinders);
    state.sectors = static_cast<std::int16_t>(c.sectors);
    state.drawMode = c.drawMode;
    const StateMesh mesh = MeshOf(state);
    EXPECT_EQ(vertices, viewerVertices);
    EXPECT_EQ(vertexCount, viewerVertexCount);
    EXPECT_EQ(faces, viewerFaces);
    EXPECT_TRUE(SameMeshSettings(viewSettings, viewer)) << "the viewer's settings";

    // From here the globals describe the case's state, so the viewer checks must come before this
    // line.
    viewSettings = state;
    GenerateVertices();
    // The loops below index the global arrays up to the mesh's sizes, so a mismatch has to stop
    // the test here.
    ASSERT_EQ(mesh.vertices.size(), static_cast<std::size_t>(vertexCount));
    ASSERT_EQ(mesh.faces.size(), static_cast<std::size_t>(faceCount));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      ASSERT_TRUE(SameVertex(mesh.vertices[i], vertices[i])) << "vertex " << i;
    }
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
      ASSERT_TRUE(SameFace(mesh.faces[i], faces[i])) << "face " << i;
    }
    // These three functions take no state, so they can be compared only once the viewer has the
    // case's settings.
    EXPECT_EQ(mesh.sectors, MeshSectors());
    EXPECT_EQ(mesh.axis, RegionAxis());
    EXPECT_EQ(mesh.washers, HasInnerCurve());
  }
}

}  // namespace
