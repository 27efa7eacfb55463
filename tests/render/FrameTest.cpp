// Whole frames as RenderFrame draws them (main VB active, cleared to the background, then
// RenderScene), over a table of states. Each frame is checked for what follows from the rules of
// composition and pinned by a hash of its 400 x 300 indices, so that any change of a pixel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "model/Tables.h"
#include "render/ProfileCurve.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::FrameHash;
using render_test::kHeight;
using render_test::kWidth;
using render_test::MainVBTest;

struct FrameCase {
  const char* name;
  int profile, approximation, drawMode, cylinders, sectors;
  int rotX, rotY, rotZ;
  int brightness;
  int revealed;  // 0: every sector
  int automatic;
  std::uint64_t hash;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr int kSolid = kSolidMode;
constexpr int kWireframe = kWireframeMode;
constexpr int kGraph = kGraphMode;

// clang-format off
const FrameCase kFrames[] = {
  {"defaults",                      0, 0, kSolid,     10,  7,   0,   0,   0,  5, 0, 0, 0xb7acead8361092c3ull},
  {"x squared",                     1, 0, kSolid,     10,  7,   0,   0,   0,  5, 0, 0, 0x121ea166bb3f7ecfull},
  {"half circle",                   2, 0, kSolid,     10,  7,   0,   0,   0,  5, 0, 0, 0xe4a971996ba605f7ull},
  {"square root",                   3, 0, kSolid,     10,  7,   0,   0,   0,  5, 0, 0, 0x93bd4732600c8525ull},
  {"centered",                      1, 1, kSolid,     10,  7,   0,   0,   0,  5, 0, 0, 0x20bd9874aa914e9eull},
  {"minimum",                       3, 2, kSolid,     10,  7,   0,   0,   0,  5, 0, 0, 0xb9df4a21c7667fc9ull},
  {"centered rotated",              2, 1, kSolid,     10,  7,  30,  40,  20,  5, 0, 0, 0xafec26300f9fe6beull},
  {"minimum rotated",               0, 2, kSolid,      6, 12,  30, 200,  20,  5, 0, 0, 0xc117f62f6cdc8c64ull},
  {"one cylinder three sectors",    0, 0, kSolid,      1,  3,  30,  40,  20,  5, 0, 0, 0x226f7d9e06891bbaull},
  {"99 x 99 rotated",               1, 0, kSolid,     99, 99,  30,  40,  20,  5, 0, 0, 0x25d6443f97fba14bull},
  {"99 x 99 centered unrotated",    2, 1, kSolid,     99, 99,   0,   0,   0,  5, 0, 0, 0x75244cd9216b813dull},
  {"x by 90",                       0, 0, kSolid,     10,  7,  90,   0,   0,  5, 0, 0, 0xa6b5155148e14ef9ull},
  {"y by 90: end on",               2, 0, kSolid,     10,  7,   0,  90,   0,  5, 0, 0, 0x425eb81222491558ull},
  {"z by 90",                       1, 0, kSolid,     10,  7,   0,   0,  90,  5, 0, 0, 0x2d70fffca70cc98full},
  {"180 180 0",                     3, 0, kSolid,     10,  7, 180, 180,   0,  5, 0, 0, 0x6660755f0f565933ull},
  {"270 90 180",                    0, 1, kSolid,     10,  7, 270,  90, 180,  5, 0, 0, 0xe8996ad572b5d3e5ull},
  {"odd angles",                    2, 2, kSolid,     17,  9,  13, 277, 101,  5, 0, 0, 0x671f0b64f942ac51ull},
  {"just off zero",                 0, 0, kSolid,     10,  7, 359,   1, 359,  5, 0, 0, 0x4d06a052b8484ec6ull},
  {"brightness 0",                  2, 0, kSolid,     10,  7,  30,  40,  20,  0, 0, 0, 0xdece94d40a1979f6ull},
  {"brightness 63",                 2, 0, kSolid,     10,  7,  30,  40,  20, 63, 0, 0, 0x980d6709bfc998a5ull},
  {"revealing 3 of 7 rotated",      0, 0, kSolid,     10,  7,  30,  40,  20,  5, 3, 0, 0x5ae76daa4098b060ull},
  {"revealing 1 of 7",              2, 0, kSolid,     10,  7,   0,   0,   0,  5, 1, 0, 0x92152190ec0b7433ull},
  {"automatic unrotated",           0, 0, kSolid,     10,  7,   0,   0,   0,  5, 0, 1, 0x6762080044f088e6ull},
  {"automatic rotated",             1, 0, kSolid,     10,  7,   0,  40,  20,  5, 0, 1, 0xd5bb46c87f32054dull},
  {"wireframe",                     0, 0, kWireframe, 10,  7,   0,   0,   0,  5, 0, 0, 0xa8e592d0c025a534ull},
  {"wireframe rotated",             2, 1, kWireframe, 10,  7,  30,  40,  20,  5, 0, 0, 0x53b2063d9b624b27ull},
  {"wireframe 99 x 99",             3, 2, kWireframe, 99, 99,  30,  40,  20,  5, 0, 0, 0xd6b411aa8e2bf17dull},
  {"wireframe revealing",           1, 0, kWireframe, 10,  7, 300,  10,  50,  5, 2, 0, 0x8572b05dca02989full},
  {"graph",                         0, 0, kGraph,     10,  7,   0,   0,   0,  5, 0, 0, 0xf21ac5f9946964a5ull},
  {"graph x squared",               1, 2, kGraph,     99, 99,   0,   0,   0,  0, 0, 0, 0xa3d45d43caacdd65ull},
  {"graph half circle",             2, 1, kGraph,      3,  3,   0,   0,   0, 63, 0, 0, 0xf43dac8ac9f059a5ull},
  {"graph square root",             3, 0, kGraph,     10,  7,   0,   0,   0,  5, 0, 0, 0x8a2228cb96f72225ull},
  {"graph rotated",                 2, 0, kGraph,     10,  7,  30,  40,  20,  5, 0, 0, 0xb113276c3b4e4594ull},
  {"graph back side",               3, 0, kGraph,     10,  7,   0, 150,   0,  5, 0, 0, 0xb34bf80de7f0e2e5ull},
  {"graph edge on",                 0, 0, kGraph,     10,  7,  90,   0,   0,  5, 0, 0, 0xc1a629b33e10103bull},
};
// clang-format on

class RenderFrames : public MainVBTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  static void Apply(const FrameCase& c, int automatic) {
    ViewSettings& s = viewSettings;
    s.profile = static_cast<std::int16_t>(c.profile);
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
    s.automatic = automatic;
  }

  static std::vector<std::uint8_t> Draw(const FrameCase& c, int automatic) {
    Apply(c, automatic);
    GenerateVertices();
    ClearFrame();
    RenderScene();
    return Frame();
  }
};

// The shade of the end (or, in Graph mode, of the side) that faces the viewer, from the tables
// alone: the z of the rotated (-1, 0, 0) is sin Y, that of the rotated (0, 0, 1) is cos X cos Y.
int ExpectedFlatColour(const FrameCase& c) {
  double z = c.drawMode == kGraph ? CosTable[c.rotX] * CosTable[c.rotY] : SinTable[c.rotY];
  if (!(z > 0.0)) {
    z = -z;
  }
  const int index = std::max(0, static_cast<int>(100.0 * z));
  return 144 + std::min(63, c.brightness + ShadeTable[index]);
}

bool Unrotated(const FrameCase& c) {
  return c.rotX == 0 && c.rotY == 0 && c.rotZ == 0;
}

TEST_P(RenderFrames, FollowsTheRulesOfCompositionAndStaysPinned) {
  const FrameCase& c = GetParam();
  const std::vector<std::uint8_t> frame = Draw(c, c.automatic);
  auto at = [&frame](int x, int y) { return int{frame[static_cast<std::size_t>(y * kWidth + x)]}; };

  // Every point of the scene lies within sqrt(2) of the origin: nothing beyond that circle.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int dx = x - 200;
      const int dy = y - 150;
      if (dx * dx + dy * dy > 145 * 145) {
        ASSERT_EQ(at(x, y), backgroundColour) << x << "," << y;
      }
    }
  }

  // Only the colours the mode can produce: outlines in 0, the axes in 79, 143 and 207, smooth
  // shades in the side ramp from the brightness up, and the frame's one flat colour.
  const int flatColour = ExpectedFlatColour(c);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int index = at(x, y);
      const bool axis = index == 79 || index == 143 || index == 207;
      bool allowed = index == backgroundColour || axis;
      if (c.drawMode == kWireframe) {
        allowed = allowed || index == 0;
      } else {
        allowed = allowed || index == flatColour;
        if (c.drawMode == kSolid) {
          allowed = allowed || (index >= 80 + c.brightness && index <= 143);
        }
      }
      ASSERT_TRUE(allowed) << "index " << index << " at " << x << "," << y;
    }
  }

  // The near tip of the x axis is drawn last of all but the overlay, which never reaches it.
  const bool minusXNear =
      c.drawMode == kGraph ? CosTable[c.rotX] * CosTable[c.rotY] > 0.0 : SinTable[c.rotY] > 0.0;
  const MeshVertex& tip = axisVertices[minusXNear ? 0 : 1];
  const MeshVertex& end = minusXNear ? vertices[0] : axisVertices[2];
  if (tip.sx != end.sx || tip.sy != end.sy) {
    EXPECT_EQ(at(tip.sx, tip.sy), 79);
  }

  if (Unrotated(c)) {
    // The x axis beyond the mesh on both sides and the y axis above every profile.
    EXPECT_EQ(at(80, 150), 79);
    EXPECT_EQ(at(320, 150), 79);
    for (int y = 11; y < 50; ++y) {
      EXPECT_EQ(at(200, y), 143) << y;
    }
    // The same frame without and with the overlay, and the curve alone.
    const std::vector<std::uint8_t> overlay = c.automatic ? Draw(c, 0) : frame;
    const std::vector<std::uint8_t> plain = c.automatic ? frame : Draw(c, 1);
    ClearFrame();
    DrawProfileCurve();
    const std::vector<std::uint8_t> curve = Frame();
    // Every profile is even: each row's drawn extent is centred on column 200 up to the
    // truncation of the columns, away from the rows of the x arrowhead.
    for (int y = 0; y < kHeight; ++y) {
      if (y >= 138 && y <= 162) {
        continue;
      }
      int left = kWidth;
      int right = -1;
      for (int x = 0; x < kWidth; ++x) {
        if (plain[static_cast<std::size_t>(y * kWidth + x)] != backgroundColour) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      if (right >= 0) {
        EXPECT_LE(std::abs(left + right - 400), 3) << "row " << y << ": " << left << ".." << right;
      }
    }
    if (c.revealed == 1 && c.drawMode != kGraph) {
      // Sector 0 lies above the axis: nothing of the surface below it.
      for (int y = 165; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          if (x != 200) {
            ASSERT_EQ(at(x, y), backgroundColour) << x << "," << y;
          }
        }
      }
    }
    // The overlay is the curve drawn over the plain frame.
    int hidden = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const bool onCurve = curve[i] != backgroundColour;
      ASSERT_EQ(overlay[i], onCurve ? 207 : plain[i]) << i % kWidth << "," << i / kWidth;
      hidden += onCurve && plain[i] != 207;
    }
    if (c.drawMode != kGraph) {
      EXPECT_GT(hidden, 0);  // the plain frame really lacks the curve
    }
  }

  const std::uint64_t hash = FrameHash(frame);
  EXPECT_EQ(hash, c.hash) << std::hex << "0x" << hash << "ull";
}

using RenderFramesGraph = RenderFrames;

TEST_F(RenderFramesGraph, DependsOnlyOnTheProfileAndTheView) {
  // Counts and approximation shape no part of the Graph mesh, and unrotated its one flat colour
  // is the brightest of the ramp whatever the brightness.
  FrameCase a{"a", 2, 0, kGraph, 10, 7, 0, 0, 0, 5, 0, 0, 0};
  FrameCase b{"b", 2, 2, kGraph, 99, 3, 0, 0, 0, 63, 0, 0, 0};
  for (int rotY : {0, 40}) {
    SCOPED_TRACE(rotY);
    a.rotY = b.rotY = rotY;
    b.brightness = a.brightness;
    const std::vector<std::uint8_t> first = Draw(a, 0);
    EXPECT_EQ(Draw(b, 0), first);
  }
  b.brightness = 63;
  a.rotY = b.rotY = 0;
  EXPECT_EQ(Draw(b, 0), Draw(a, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, RenderFrames, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase>& param) {
                           std::string name;
                           for (const char* p = param.param.name; *p != '\0'; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

}  // namespace
