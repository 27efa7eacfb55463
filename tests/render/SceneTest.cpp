#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "model/BuiltInProfiles.h"
#include "model/Generate.h"
#include "model/Profiles.h"
#include "render/ProfileCurve.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::MainVBTest;
using render_test::MakeFaces;
using render_test::MakeVertices;
using render_test::SetFace;

// Model coordinates whose projection at the unrotated view is the given pixel.
double ModelX(int column) {
  return column / 100.0 - 2.0 + 0.005;
}
double ModelY(int row) {
  return (300 - row) / 100.0 - 1.5 + 0.005;
}

void SetPos(int index, double x, double y, double z) {
  vertices[index].pos[0] = x;
  vertices[index].pos[1] = y;
  vertices[index].pos[2] = z;
}

void SetNormal(double (&normal)[3], double x, double y, double z) {
  normal[0] = x;
  normal[1] = y;
  normal[2] = z;
}

// A synthetic mesh for the unrotated view: the two axis vertices at x = -1 and x = 1 (first and
// last), and between them one screen rectangle per face, given as columns and rows.
struct Rect {
  int left, top, right, bottom;
};

void MakeRectMesh(const std::vector<Rect>& rects) {
  const int count = static_cast<int>(rects.size());
  MakeVertices(4 * count + 2);
  SetPos(0, -1.0, 0.0, 0.0);
  SetPos(4 * count + 1, 1.0, 0.0, 0.0);
  SetNormal(vertices[0].normal, 0.0, 0.0, 1.0);              // shades to 207
  SetNormal(vertices[4 * count + 1].normal, 0.0, 0.0, 0.5);  // shades to 191 at brightness 5
  MakeFaces(count);
  for (int f = 0; f < count; ++f) {
    const Rect& r = rects[static_cast<std::size_t>(f)];
    const int base = 1 + 4 * f;
    SetPos(base + 0, ModelX(r.left), ModelY(r.top), 0.0);
    SetPos(base + 1, ModelX(r.right), ModelY(r.top), 0.0);
    SetPos(base + 2, ModelX(r.right), ModelY(r.bottom), 0.0);
    SetPos(base + 3, ModelX(r.left), ModelY(r.bottom), 0.0);
    SetFace(f, 1, 0, base, base + 1, base + 2, base + 3);
    SetNormal(faces[f].normal, 0.0, 0.0, 1.0);
  }
}

class RenderScene_ : public MainVBTest {
 protected:
  void SetUp() override {
    MainVBTest::SetUp();
    viewSettings.automatic = 1;  // no profile overlay over the synthetic scenes
  }
};

using RenderSceneOrder = RenderScene_;

TEST_F(RenderSceneOrder, FarXPieceGoesUnderTheFacesAndTheNearOneOver) {
  // Face 0 over the -x piece (columns 60..99), face 1 over the +x piece (300..339).
  MakeRectMesh({{50, 140, 110, 160}, {290, 140, 350, 160}});
  viewSettings.revealedSectors = 1;  // every face of sector 0 is drawn, whichever way it faces
  struct Case {
    const char* name;
    double face0Z;
    int left, right, flat;
  };
  const Case cases[] = {
      // faces[0] turned away: painted from face 0 up, pieces 0, 1, faces, 2.
      {"direction +1", -1.0, 191, 79, 191},
      // faces[0] facing the viewer: painted from the last face down, pieces 2, 1, faces, 0.
      {"direction -1", 1.0, 79, 207, 207},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFrame();
    faces[0].normal[2] = c.face0Z;
    RenderScene();
    EXPECT_EQ(Pixel(80, 150), c.left);
    EXPECT_EQ(Pixel(320, 150), c.right);
    EXPECT_EQ(Pixel(55, 145), c.flat);  // flat colour from the end cap that faces the viewer
    EXPECT_EQ(Pixel(345, 155), c.flat);
    EXPECT_EQ(Pixel(105, 150), c.flat);  // the inner piece always goes under the faces
    EXPECT_EQ(Pixel(150, 150), 79);
    EXPECT_EQ(Pixel(200, 30), 143);  // the y axis, drawn halfway
  }
}

TEST_F(RenderSceneOrder, YAndZAxesComeJustBeforeTheMiddleFace) {
  // Seven faces: 3 is the middle one, 2 and 4 its neighbours, the others far from the axes.
  MakeRectMesh({{10, 10, 20, 20},
                {10, 30, 20, 40},
                {190, 60, 210, 80},
                {190, 20, 210, 40},
                {190, 240, 210, 260},
                {10, 50, 20, 60},
                {10, 70, 20, 80}});
  viewSettings.revealedSectors = 1;
  struct Case {
    const char* name;
    double face0Z;
    int atFace2, atFace3, atFace4;
  };
  const Case cases[] = {
      {"direction +1", -1.0, 143, 191, 191},
      {"direction -1", 1.0, 207, 207, 143},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFrame();
    faces[0].normal[2] = c.face0Z;
    RenderScene();
    EXPECT_EQ(Pixel(200, 70), c.atFace2);
    EXPECT_EQ(Pixel(200, 30), c.atFace3);
    EXPECT_EQ(Pixel(200, 250), c.atFace4);
  }
}

TEST_F(RenderSceneOrder, VisibilityFollowsSectorsFacingAndDrawMode) {
  // One face per case, side by side; faces[0] sets the direction and is drawn only where it
  // should be too.
  struct FaceCase {
    int sector;
    double z;
  };
  const FaceCase faceCases[] = {{0, 1.0}, {0, 0.0},  {0, -0.0}, {0, 1e-300}, {0, -1.0},
                                {2, 1.0}, {2, -1.0}, {3, 1.0},  {6, 1.0}};
  std::vector<Rect> rects;
  for (int i = 0; i < 9; ++i) {
    rects.push_back({10 + 20 * i, 200, 20 + 20 * i, 210});
  }
  struct ModeCase {
    const char* name;
    int drawMode;
    int revealed;
    const char* drawn;  // one letter per face: 'F' filled, 'O' outlined, '.' not drawn
  };
  const ModeCase modes[] = {
      {"solid, all revealed: strict back-face test", 0, 7, "F..F.F.FF"},
      {"solid, revealing 3: sectors below 3 whatever they face", 0, 3, "FFFFFFF.."},
      {"wireframe, all revealed: every face", 1, 7, "OOOOOOOOO"},
      {"wireframe, revealing 3", 1, 3, "OOOOOOO.."},
  };
  MakeRectMesh(rects);
  for (int i = 0; i < 9; ++i) {
    faces[i].sector = static_cast<std::int16_t>(faceCases[i].sector);
    faces[i].normal[2] = faceCases[i].z;
    faces[i].kind = 0;  // smooth: the corner shades of the untouched normals, 80 + brightness
  }
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(m.name);
    viewSettings.drawMode = static_cast<std::int16_t>(m.drawMode);
    viewSettings.revealedSectors = static_cast<std::int16_t>(m.revealed);
    ClearFrame();
    RenderScene();
    std::string drawn;
    for (int i = 0; i < 9; ++i) {
      const int left = 10 + 20 * i;
      const int inside = Pixel(left + 5, 205);
      const int edge = Pixel(left, 205);
      drawn += inside == 85 ? 'F' : (edge == 0 && inside == backgroundColour ? 'O' : '.');
    }
    EXPECT_EQ(drawn, m.drawn);
  }
}

TEST_F(RenderSceneOrder, AxisPiecesOutsideTheRangeDrawNothing) {
  MakeRectMesh({{10, 10, 20, 20}});
  RenderScene();
  const std::vector<std::uint8_t> before = Frame();
  for (int piece : {-1, 5, 6, 32767, -32768}) {
    DrawAxis(static_cast<std::int16_t>(piece));
  }
  EXPECT_EQ(Frame(), before);
  // Each piece in range draws in its axis colour only.
  const int colours[] = {79, 79, 79, 143, 207};
  for (int piece = 0; piece < 5; ++piece) {
    SCOPED_TRACE(piece);
    ClearFrame();
    DrawAxis(static_cast<std::int16_t>(piece));
    int written = 0;
    for (std::uint8_t index : Frame()) {
      if (index != backgroundColour) {
        ASSERT_EQ(index, colours[piece]);
        ++written;
      }
    }
    EXPECT_GT(written, 0);
  }
}

TEST_F(RenderSceneOrder, AMeshWithoutFacesLeavesTheFrameAlone) {
  MakeRectMesh({{10, 10, 20, 20}});
  faceCount = 0;
  RenderScene();
  for (std::uint8_t index : Frame()) {
    ASSERT_EQ(index, backgroundColour);
  }
  faceCount = 1;
}

using RenderProfileCurve = MainVBTest;

TEST_F(RenderProfileCurve, ProfileZeroIsAVFromColumn100To299) {
  viewSettings.profile = 0;
  DrawProfileCurve();
  int written = 0;
  for (int y = 0; y < render_test::kHeight; ++y) {
    for (int x = 0; x < render_test::kWidth; ++x) {
      const int index = Pixel(x, y);
      if (index == backgroundColour) {
        continue;
      }
      ++written;
      EXPECT_EQ(index, 207);
      ASSERT_GE(x, 100);
      ASSERT_LE(x, 299);  // the end point (300, 50) of the last segment is not drawn
      // 150 - |x - 200| up to the truncation of the row.
      const int ideal = 150 - (x > 200 ? x - 200 : 200 - x);
      EXPECT_GE(y, ideal);
      EXPECT_LE(y, ideal + 1);
    }
  }
  // A segment that rises or falls by one row or none writes one pixel; the truncated rows jump
  // by two at 17 columns (after a step of none), where the segment writes two.
  EXPECT_EQ(written, 200 + 17);
  EXPECT_EQ(Pixel(100, 50), 207);
  EXPECT_EQ(Pixel(200, 150), 207);
  EXPECT_EQ(Pixel(299, 51), 207);
  EXPECT_EQ(Pixel(300, 50), backgroundColour);
}

TEST_F(RenderProfileCurve, EveryProfileIsAConnectedCurveOverTheColumnsOfMinusOneToOne) {
  for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
    SCOPED_TRACE(profile);
    ClearFrame();
    viewSettings.profile = static_cast<std::int16_t>(profile);
    DrawProfileCurve();
    for (int x = 100; x < 300; ++x) {
      // The first pixel of each segment is the column's own point of the profile.
      const int row = YToRow(Profile(ColumnToX(static_cast<std::int16_t>(x))));
      EXPECT_EQ(Pixel(x, row), 207) << x;
    }
    for (int y = 0; y < render_test::kHeight; ++y) {
      for (int x = 0; x < render_test::kWidth; ++x) {
        if (Pixel(x, y) != backgroundColour) {
          ASSERT_TRUE(x >= 100 && x <= 300 && y >= 50 && y <= 150) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
