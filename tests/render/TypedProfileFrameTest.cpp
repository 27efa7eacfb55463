// The typed profile draws through the same generators and renderer as the built-in ones: typed
// twins of the built-in profiles give the same frames, pixel for pixel, wherever the straight
// continuation beyond the ends gives the same slopes as the built-in profile.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::MainVBTest;

constexpr int kSolid = kSolidMode;
constexpr int kWireframe = kWireframeMode;
constexpr int kGraph = kGraphMode;

struct State {
  const char* name;
  int approximation, drawMode, cylinders, sectors;
  int rotX, rotY, rotZ;
  int brightness;
  int revealed;  // 0: every sector
  int automatic;
};

// clang-format off
const State kStates[] = {
  {"defaults",                   0, kSolid,     10,  7,   0,   0,   0,  5, 0, 0},
  {"centered",                   1, kSolid,     10,  7,   0,   0,   0,  5, 0, 0},
  {"minimum",                    2, kSolid,     10,  7,   0,   0,   0,  5, 0, 0},
  {"rotated",                    0, kSolid,     10,  7,  30,  40,  20,  5, 0, 0},
  {"centered rotated",           1, kSolid,     10,  7,  30,  40,  20,  5, 0, 0},
  {"minimum rotated",            2, kSolid,      6, 12,  30, 200,  20,  5, 0, 0},
  {"one cylinder",               0, kSolid,      1,  3,  30,  40,  20,  5, 0, 0},
  {"99 x 99 rotated",            0, kSolid,     99, 99,  30,  40,  20,  5, 0, 0},
  {"99 x 99 centered",           1, kSolid,     99, 99,   0,   0,   0,  5, 0, 0},
  {"y by 90: left end on",       0, kSolid,     10,  7,   0,  90,   0,  5, 0, 0},
  {"y by 270: right end on",     0, kSolid,     10,  7,   0, 270,   0,  5, 0, 0},
  {"180 180 0",                  0, kSolid,     10,  7, 180, 180,   0,  5, 0, 0},
  {"odd angles",                 2, kSolid,     17,  9,  13, 277, 101,  5, 0, 0},
  {"brightness 63",              0, kSolid,     10,  7,  30,  40,  20, 63, 0, 0},
  {"revealing 3 of 7",           0, kSolid,     10,  7,  30,  40,  20,  5, 3, 0},
  {"automatic",                  1, kSolid,     10,  7,   0,  40,  20,  5, 0, 1},
  {"wireframe",                  0, kWireframe, 10,  7,   0,   0,   0,  5, 0, 0},
  {"wireframe rotated",          1, kWireframe, 10,  7,  30,  40,  20,  5, 0, 0},
  {"wireframe 99 x 99",          2, kWireframe, 99, 99,  30,  40,  20,  5, 0, 0},
  {"graph",                      0, kGraph,     10,  7,   0,   0,   0,  5, 0, 0},
  {"graph rotated",              0, kGraph,     10,  7,  30,  40,  20,  5, 0, 0},
  {"graph back side",            0, kGraph,     10,  7,   0, 150,   0,  5, 0, 0},
};
// clang-format on

class TypedProfileFrames : public MainVBTest {
 protected:
  static std::vector<std::uint8_t> Draw(int profile, const State& c) {
    ViewSettings& s = viewSettings;
    s.profile = static_cast<std::int16_t>(profile);
    s.approximation = static_cast<std::int16_t>(c.approximation);
    s.drawMode = static_cast<std::int16_t>(c.drawMode);
    s.cylinders = static_cast<std::int16_t>(c.cylinders);
    s.targetCylinders = s.cylinders;
    s.sectors = static_cast<std::int16_t>(c.sectors);
    s.revealedSectors = static_cast<std::int16_t>(c.revealed == 0 ? c.sectors : c.revealed);
    s.rotX = static_cast<std::int16_t>(c.rotX);
    s.rotY = static_cast<std::int16_t>(c.rotY);
    s.rotZ = static_cast<std::int16_t>(c.rotZ);
    s.brightness = static_cast<std::int16_t>(c.brightness);
    s.automatic = c.automatic;
    GenerateVertices();
    ClearFrame();
    RenderScene();
    return Frame();
  }

  static void Type(const char* text) {
    TypedProfileCheck check = CheckTypedProfile(text, false);
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
  }
};

struct Twin {
  const char* text;
  int profile;
  // The states whose frames differ: those in which the smooth shades of the right end's ring
  // show. There the typed profile's slope comes from its continuation beyond x = 1 and the
  // built-in one's from its own values there (x^2 and sqrt(|x|) themselves, the parabola
  // 2 - 2x^2 for the circle).
  std::set<std::string> differing;
};

const Twin kTwins[] = {
    // A straight profile continues exactly as itself: the same frame in every state.
    {"abs(x)", 0, {}},
    {"x^2",
     1,
     {"defaults", "centered", "minimum", "rotated", "centered rotated", "99 x 99 rotated",
      "99 x 99 centered", "180 180 0"}},
    {"sqrt(1-x^2)", 2, {"defaults", "centered", "99 x 99 centered", "180 180 0"}},
    {"sqrt(abs(x))", 3, {"rotated", "centered rotated", "99 x 99 rotated", "revealing 3 of 7"}},
};

TEST_F(TypedProfileFrames, TwinsOfTheBuiltInProfilesDrawTheirFrames) {
  for (const Twin& twin : kTwins) {
    Type(twin.text);
    for (const State& c : kStates) {
      const bool same = Draw(twin.profile, c) == Draw(kTypedProfile, c);
      EXPECT_EQ(same, twin.differing.count(c.name) == 0) << twin.text << ", " << c.name;
    }
  }
}

// Why the frames differ where they do: the meshes agree in every position and every normal
// but those of the last ring, whose slope is sampled 0.01 beyond x = 1 (and whose position,
// for some counts, a unit in the last place beyond it).
TEST_F(TypedProfileFrames, TwinsDifferOnlyInTheNormalsOfTheRightEnd) {
  for (const Twin& twin : kTwins) {
    Type(twin.text);
    for (const int approximation : {0, 1, 2}) {
      for (const int cylinders : {1, 2, 10, 49, 99}) {
        const State c{"", approximation, kSolid, cylinders, 5, 0, 0, 0, 5, 0, 0};
        Draw(twin.profile, c);
        const std::vector<MeshVertex> builtIn(vertices, vertices + vertexCount);
        Draw(kTypedProfile, c);
        const int lastRing = vertexCount - 1 - c.sectors;
        // "Centered" and "Minimum" give both rings of the last cylinder its one radius.
        const int lastCylinder = vertexCount - 1 - (approximation == 0 ? 1 : 2) * c.sectors;
        for (int i = 0; i < vertexCount; ++i) {
          SCOPED_TRACE(std::string(twin.text) + " " + std::to_string(approximation) + " " +
                       std::to_string(cylinders) + " vertex " + std::to_string(i));
          const MeshVertex& expected = builtIn[static_cast<std::size_t>(i)];
          const bool axisVertex = i == 0 || i == vertexCount - 1;
          const bool curved = twin.profile != 0;
          for (int axis = 0; axis < 3; ++axis) {
            if (axisVertex || !curved || i < lastCylinder) {
              ASSERT_EQ(vertices[i].pos[axis], expected.pos[axis]);
            } else {
              // Where the accumulated x lands a unit in the last place beyond 1, the radius
              // too comes from beyond the end.
              ASSERT_NEAR(vertices[i].pos[axis], expected.pos[axis], 1e-13);
            }
            if (axisVertex || !curved || i < lastRing) {
              ASSERT_EQ(vertices[i].normal[axis], expected.normal[axis]);
            }
          }
        }
      }
    }
  }
  // The circle's right end now mirrors its left end: the normals there point outward along x
  // as steeply as at the left (about 0.9975), not with the parabola's slope (about 0.9704).
  Type("sqrt(1-x^2)");
  Draw(kTypedProfile, State{"", 0, kSolid, 10, 7, 0, 0, 0, 5, 0, 0});
  EXPECT_NEAR(vertices[vertexCount - 2].normal[0], -vertices[1].normal[0], 1e-12);
  EXPECT_NEAR(vertices[vertexCount - 2].normal[0], 0.9975, 1e-4);
}

}  // namespace
