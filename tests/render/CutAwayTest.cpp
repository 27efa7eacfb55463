// The cut-away view: the quarter facing the viewer leaves the frame, the cut is closed by faces
// of the cut ramp, the hole of washers and shells is seen through it from the first view, and
// the viewer's mesh, which the exports and the measures read, stays whole.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

using render_test::FrameHash;
using render_test::kHeight;
using render_test::kWidth;
using render_test::MainVBTest;

struct Case {
  const char* name;
  const char* outer;  // null: the built-in profile below
  const char* inner;
  const char* from;
  const char* to;
  RevolutionAxis axis;
  int profile;
  bool hole;  // the section stands off the axis, so the far inner wall shows at the axis
  int rotX, rotY, rotZ;  // a turned view, which looks into the cut past the solid
  std::uint64_t pinned;  // the hash of the first view's frame cut away
};

// clang-format off
const Case kCases[] = {
  {"disks of a built-in profile", nullptr,       "",  "",    "",  RevolutionAxis::kX, 2, false, 20, 300, 10, 0x8e24b45675143658ull},
  {"washers",                     "1 + sqrt(x)", "1", "0",   "4", RevolutionAxis::kX, 0, true,  20, 300, 10, 0x89023015614fe76eull},
  {"shells about the y axis",     "x(3 - x)",    "",  "0.5", "3", RevolutionAxis::kY, 0, true,  60,   0,  0, 0xd7b263c52de44662ull},
};
// clang-format on

enum class Kind { kBackground, kSide, kFlat, kCut, kOther };

Kind KindOf(std::uint8_t index) {
  const ViewSettings& s = viewSettings;
  if (index == backgroundColour) {
    return Kind::kBackground;
  }
  // The top of the cut ramp is the x axis's colour, which the cut faces never reach at the
  // start brightness.
  constexpr int kTop = 63;
  if (index >= s.cutBaseColour && index < s.cutBaseColour + kTop) {
    return Kind::kCut;
  }
  if (index >= s.sideBaseColour && index <= s.sideBaseColour + kTop) {
    return Kind::kSide;
  }
  if (index >= s.capBaseColour && index <= s.capBaseColour + kTop) {
    return Kind::kFlat;
  }
  return Kind::kOther;
}

// The kinds met along a line of pixels, each run of at least three pixels once, the axes'
// colours passed over.
std::string RunsAlong(const std::vector<std::uint8_t>& frame, int x0, int y0, int dx, int dy) {
  std::string runs;
  char current = 0;
  int length = 0;
  for (int x = x0, y = y0; x >= 0 && x < kWidth && y >= 0 && y < kHeight; x += dx, y += dy) {
    constexpr char kNames[] = {'.', 'S', 'F', 'C', 0};
    const char name = kNames[static_cast<int>(KindOf(frame[static_cast<std::size_t>(y * kWidth + x)]))];
    if (name == 0) {
      continue;
    }
    length = name == current ? length + 1 : 1;
    current = name;
    if (length == 3 && (runs.empty() || runs.back() != name)) {
      runs += name;
    }
  }
  return runs;
}

class CutAway : public MainVBTest {
 protected:
  static void Install(const Case& c) {
    ViewSettings& s = viewSettings;
    if (c.outer != nullptr) {
      TypedProfileCheck check = CheckTypedRegion(c.outer, c.inner, c.from, c.to, false, c.axis);
      ASSERT_TRUE(check.profile.has_value()) << check.message;
      InstallTypedProfile(std::move(*check.profile));
      s.profile = kTypedProfile;
    } else {
      s.profile = static_cast<std::int16_t>(c.profile);
    }
    s.cylinders = s.targetCylinders = 8;
    s.sectors = s.revealedSectors = 24;
    GenerateVertices();
  }

  static std::vector<std::uint8_t> Draw(int rotX, int rotY, int rotZ, bool cut) {
    ViewSettings& s = viewSettings;
    s.rotX = static_cast<std::int16_t>(rotX);
    s.rotY = static_cast<std::int16_t>(rotY);
    s.rotZ = static_cast<std::int16_t>(rotZ);
    s.cutAway = cut ? 1 : 0;
    ClearFrame();
    RenderScene();
    return Frame();
  }

  void TearDown() override {
    ClearTypedProfile();
    MainVBTest::TearDown();
  }
};

// What the mesh holds for an export: every position, normal and corner.
std::vector<double> MeshRecord() {
  std::vector<double> record;
  for (int i = 0; i < vertexCount; ++i) {
    record.insert(record.end(), vertices[i].pos, vertices[i].pos + 3);
    record.insert(record.end(), vertices[i].normal, vertices[i].normal + 3);
  }
  for (int m = 0; m < faceCount; ++m) {
    const MeshFace& f = faces[m];
    record.insert(record.end(), {double(f.kind), double(f.sector), double(f.corner0),
                                 double(f.corner1), double(f.corner2), double(f.corner3)});
  }
  return record;
}

// Along the line across the axis through the middle of the solid in the first view, the closed
// solid shows its wall alone; cut away, the cut faces stand either side of the axis, and where
// the section leaves a hole the inner wall beyond shows between them.
TEST_F(CutAway, TheHoleShowsThroughTheCutFromTheFirstView) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Install(c);
    const std::vector<std::uint8_t> whole = Draw(0, 0, 0, false);
    const std::vector<std::uint8_t> cut = Draw(0, 0, 0, true);
    // The axis of revolution is projected through the picture's middle; about the x axis the
    // line crosses it upright, about the y axis level, halfway up the solid.
    int row = kHeight / 2;
    if (c.axis == RevolutionAxis::kY) {
      const double middle[3] = {(vertices[0].pos[0] + vertices[vertexCount - 1].pos[0]) / 2.0,
                                0.0, 0.0};
      double eye[3];
      UpdateRotationMatrix().Apply(middle, eye);
      std::int16_t column = 0;
      std::int16_t projected = 0;
      Project(CurrentPicture(), eye, column, projected);
      row = projected;
    }
    const bool upright = c.axis == RevolutionAxis::kX;
    const auto across = [&](const std::vector<std::uint8_t>& frame) {
      return upright ? RunsAlong(frame, kWidth / 2 + 7, 0, 0, 1) : RunsAlong(frame, 0, row, 1, 0);
    };
    EXPECT_EQ(across(whole), ".S.");
    EXPECT_EQ(across(cut), c.hole ? ".SCSCS." : ".SCS.");
    // Beside the axis cross's upright line, on the axis of revolution.
    const int x = kWidth / 2 + 7;
    const std::uint8_t atAxis = cut[static_cast<std::size_t>(
        upright ? (kHeight / 2 + 2) * kWidth + x : row * kWidth + x)];
    EXPECT_EQ(KindOf(atAxis), c.hole ? Kind::kSide : Kind::kCut) << int{atAxis};
    char hash[24];
    std::snprintf(hash, sizeof hash, "0x%016" PRIx64, FrameHash(cut));
    EXPECT_EQ(FrameHash(cut), c.pinned) << "the frame is now " << hash;
  }
}

// Turned to look into the cut, the wedge shows what lies beyond it: the cut frame draws nothing
// where the closed solid left the background, leaves background where the wedge stood, and
// the viewer's mesh is the same afterwards, record for record.
TEST_F(CutAway, TheWedgeIsEmptyAndTheMeshStaysWhole) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Install(c);
    const MeshVertex* const wholeVertices = vertices;
    const MeshFace* const wholeFaces = faces;
    const std::vector<double> record = MeshRecord();
    const std::vector<std::uint8_t> whole = Draw(c.rotX, c.rotY, c.rotZ, false);
    const std::vector<std::uint8_t> cut = Draw(c.rotX, c.rotY, c.rotZ, true);
    // A face cut at a plane keeps its edges' lines, but an edge walked from another end may
    // reach a pixel further at a row: the cut frame's solid stays within a pixel of the whole's.
    const auto nearWhole = [&](std::size_t i) {
      const int x = static_cast<int>(i % kWidth);
      const int y = static_cast<int>(i / kWidth);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx >= 0 && nx < kWidth && ny >= 0 && ny < kHeight &&
              whole[static_cast<std::size_t>(ny * kWidth + nx)] != backgroundColour) {
            return true;
          }
        }
      }
      return false;
    };
    int opened = 0;
    int cutFaces = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (cut[i] != backgroundColour) {
        ASSERT_TRUE(nearWhole(i)) << "pixel " << i << " drawn beyond the closed solid";
      } else if (whole[i] != backgroundColour) {
        ++opened;
      }
      cutFaces += KindOf(cut[i]) == Kind::kCut ? 1 : 0;
      ASSERT_NE(KindOf(whole[i]), Kind::kCut) << "pixel " << i;
    }
    EXPECT_GT(opened, 100) << "the background seen through the wedge";
    EXPECT_GT(cutFaces, 200);
    EXPECT_EQ(vertices, wholeVertices);
    EXPECT_EQ(faces, wholeFaces);
    EXPECT_EQ(MeshRecord(), record);
  }
}

// The frame of the present settings at 800 x 600 in as many bands as threads, as DrawFrame draws
// it; the start picture and the test's main VB are put back after.
std::vector<std::uint8_t> DrawLargeIn(int threads) {
  constexpr int kLargeWidth = 800;
  constexpr int kLargeHeight = 600;
  const int testVB = viewerState.mainVB;
  const int vb = vbManager.New(kLargeWidth, kLargeHeight);
  EXPECT_GE(vb, 0);
  viewerState.mainVB = vb;
  SetPictureSize(kLargeWidth, kLargeHeight);
  SetRenderThreads(threads);
  DrawFrame();
  std::vector<std::uint8_t> frame;
  const std::uint8_t* pixels = vbManager.GetAddress(vb);
  const int stride = vbManager.GetWidth(vb);
  for (int y = 0; y < kLargeHeight; ++y) {
    frame.insert(frame.end(), pixels + y * stride, pixels + y * stride + kLargeWidth);
  }
  SetRenderThreads(0);
  SetPictureSize(kWidth, kHeight);
  viewerState.mainVB = testVB;
  vbManager.Delete(vb);
  vbManager.Set(testVB);
  return frame;
}

// In bands the cut frame is the one drawn whole, the cut faces too; Graph mode shows the flat
// region, which the choice leaves as it is.
TEST_F(CutAway, BandsDrawTheSameFrameAndGraphModeIsLeft) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Install(c);
    Draw(c.rotX, c.rotY, c.rotZ, true);
    const std::vector<std::uint8_t> one = DrawLargeIn(1);
    EXPECT_TRUE(DrawLargeIn(3) == one);
    viewSettings.drawMode = kGraphMode;
    GenerateVertices();
    EXPECT_EQ(Draw(0, 0, 0, true), Draw(0, 0, 0, false));
  }
}

}  // namespace
