// The renderer at sizes other than 400 x 300: the view scaled and centred, lines drawn wider, and
// a large picture drawn in bands on several threads giving the frame one thread draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RenderTestSupport.h"
#include "Silhouette.h"
#include "model/Generate.h"
#include "model/Profiles.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

using render_test::Indices;
using render_test::MainVBTest;
using render_test::SilhouetteMismatch;

struct State {
  const char* name;
  std::int16_t profile, approximation, drawMode, cylinders, sectors, rotX, rotY, rotZ;
  std::int16_t revealed;  // 0: every sector
};

const State kStates[] = {
    {"solid turned", 0, 0, 0, 10, 7, 30, 40, 20, 0},
    {"sphere centred, curve", 2, 1, 0, 12, 9, 0, 0, 0, 0},
    {"wireframe", 1, 2, 1, 8, 6, 10, 200, 30, 0},
    {"graph with curve", 3, 0, 2, 10, 7, 0, 0, 0, 0},
    {"graph turned", 1, 1, 2, 30, 7, 300, 20, 100, 0},
    {"revealing", 2, 0, 0, 10, 7, 45, 45, 0, 3},
    {"peers' mesh", 0, 1, 0, 99, 99, 30, 40, 20, 0},
};

class RenderPictureSize : public MainVBTest {
 protected:
  void TearDown() override {
    SetRenderThreads(0);
    MainVBTest::TearDown();
  }

  static void Apply(const State& state) {
    ViewSettings& s = viewSettings;
    s.profile = state.profile;
    s.approximation = state.approximation;
    s.drawMode = state.drawMode;
    s.cylinders = s.targetCylinders = state.cylinders;
    s.sectors = state.sectors;
    s.revealedSectors = state.revealed == 0 ? state.sectors : state.revealed;
    s.rotX = state.rotX;
    s.rotY = state.rotY;
    s.rotZ = state.rotZ;
    GenerateVertices();
  }

  // The frame of the present settings drawn into a main VB of width x height, as DrawFrame draws
  // it; the start picture and the test's main VB are put back after.
  static Indices DrawAt(int width, int height) {
    const int testVB = viewerState.mainVB;
    const int vb = vbManager.New(width, height);
    EXPECT_GE(vb, 0);
    viewerState.mainVB = vb;
    SetPictureSize(width, height);
    DrawFrame();
    Indices frame{width, height, {}};
    const std::uint8_t* pixels = vbManager.GetAddress(vb);
    const int stride = vbManager.GetWidth(vb);
    for (int y = 0; y < height; ++y) {
      frame.pixels.insert(frame.pixels.end(), pixels + y * stride, pixels + y * stride + width);
    }
    SetPictureSize(render_test::kWidth, render_test::kHeight);
    viewerState.mainVB = testVB;
    vbManager.Delete(vb);
    vbManager.Set(testVB);
    return frame;
  }
};

TEST(RenderPictureFrame, TheStartSizeIsTheFixedProjection) {
  const PictureFrame start = MakePictureFrame(400, 300);
  EXPECT_EQ(start, PictureFrame{});
  EXPECT_EQ(start.scale, 100.0);
  EXPECT_EQ(start.originX, 2.0);
  EXPECT_EQ(start.originY, 1.5);
  EXPECT_EQ(start.lineWidth, 1);
  // The screen mapping of the profiles, which the Graph mode's strips are cut by, and the
  // picture's agree at the start size on every column and on rows of many values.
  for (int column = 0; column < 400; ++column) {
    ASSERT_EQ(start.XOfColumn(column), ColumnToX(static_cast<std::int16_t>(column))) << column;
    const double x = ColumnToX(static_cast<std::int16_t>(column)) + 0.003;
    ASSERT_EQ(start.ColumnOf(x), XToColumn(x)) << column;
  }
  for (int k = -15000; k <= 15000; ++k) {
    const double y = k * 0.0001;
    ASSERT_EQ(start.RowOf(y), YToRow(y)) << y;
  }
}

TEST(RenderPictureFrame, OtherSizesShowTheLargest43ViewCentred) {
  struct Case {
    int width, height;
    double scale;
    int centreColumn, centreRow, lineWidth;
  };
  const Case cases[] = {
      {800, 600, 200.0, 400, 300, 2},       {1600, 1200, 400.0, 800, 600, 4},
      {200, 150, 50.0, 100, 75, 1},         {1000, 600, 200.0, 500, 300, 2},
      {800, 1000, 200.0, 400, 500, 2},      {48, 48, 12.0, 24, 24, 1},
      {4000, 4000, 1000.0, 2000, 2000, 10}, {401, 301, 100.25, 200, 151, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const PictureFrame frame = MakePictureFrame(c.width, c.height);
    EXPECT_EQ(frame.scale, c.scale);
    EXPECT_EQ(frame.ColumnOf(0.0), c.centreColumn);
    EXPECT_EQ(frame.RowOf(0.0), c.centreRow);
    EXPECT_EQ(frame.lineWidth, c.lineWidth);
  }
}

// Every point of a scene lies within sqrt(2) of the origin; projected at the extreme sizes it
// lands inside the picture, never on the row below it or the column right of it.
TEST(RenderPictureFrame, EveryPointOfTheSceneProjectsInsideThePicture) {
  const int sizes[][2] = {{48, 48}, {48, 4000}, {4000, 48}, {4000, 4000}, {53, 49}, {400, 300}};
  const double reach = std::sqrt(2.0);
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1]);
    const PictureFrame frame = MakePictureFrame(size[0], size[1]);
    for (int k = 0; k < 3600; ++k) {
      const double angle = k * (2.0 * 3.14159265358979323846 / 3600.0);
      const double eye[3] = {reach * std::cos(angle), reach * std::sin(angle), 0.0};
      std::int16_t column = 0;
      std::int16_t row = 0;
      Project(frame, eye, column, row);
      ASSERT_GE(column, 0);
      ASSERT_LT(column, size[0]);
      ASSERT_GE(row, 0);
      ASSERT_LT(row, size[1]);
    }
  }
}

TEST_F(RenderPictureSize, EveryNumberOfThreadsDrawsTheSameFrame) {
  const int sizes[][2] = {{800, 600}, {1600, 1200}};
  for (const auto& size : sizes) {
    for (const State& state : kStates) {
      SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1] << ", " << state.name);
      Apply(state);
      SetRenderThreads(1);
      ASSERT_EQ(RenderBandCount(), 1);
      const Indices one = DrawAt(size[0], size[1]);
      for (const int threads : {2, 3, 7}) {
        SetRenderThreads(threads);
        const Indices many = DrawAt(size[0], size[1]);
        ASSERT_TRUE(many.pixels == one.pixels) << threads << " threads";
      }
    }
  }
}

// Without a number of threads set, a frame wakes a thread only for a band with work enough to pay
// for it: the peers' mesh at 1600 x 1200 is drawn in several bands where the process may use
// several threads (the first frame of a process tries them all), the start mesh there in one.
TEST_F(RenderPictureSize, ABandIsTakenOnlyForWorkEnough) {
  Apply(kStates[6]);
  SetPictureSize(1600, 1200);
  const int most = RenderBandCount();
  SetPictureSize(render_test::kWidth, render_test::kHeight);
  DrawAt(1600, 1200);
  EXPECT_LE(LastFrameBandCount(), most);
  if (most > 1) {
    EXPECT_GT(LastFrameBandCount(), 1);
  }
  Apply(kStates[0]);
  DrawAt(1600, 1200);
  EXPECT_EQ(LastFrameBandCount(), 1);
}

// The frames of every state at sizes whose columns are kept in 32-bit lanes by the filler
// (wider than 512), pinned: the sizes of the zoom and of a large export.
TEST_F(RenderPictureSize, LargeFramesStayPinned) {
  struct Size {
    int width, height;
    std::uint64_t digest;
  };
  const Size sizes[] = {{800, 600, 7975188602475284121u},
                        {1600, 1200, 4042416073180302473u},
                        {1920, 1080, 18316578391125518215u},
                        {4000, 3000, 9488655736145949191u}};
  // One band: the frames of every number of bands are compared with it above.
  SetRenderThreads(1);
  for (const Size& size : sizes) {
    std::uint64_t digest = 0;
    for (const State& state : kStates) {
      Apply(state);
      digest = digest * 31 + render_test::FrameHash(DrawAt(size.width, size.height).pixels);
    }
    EXPECT_EQ(digest, size.digest) << size.width << " x " << size.height;
  }
}

TEST_F(RenderPictureSize, TheStartSizeIsDrawnOnOneThread) {
  SetRenderThreads(7);
  EXPECT_EQ(RenderBandCount(), 1);
}

// The frame at twice the size is the start frame's picture twice as large: the same silhouette
// but at its edges, lines included (they grow to two pixels).
TEST_F(RenderPictureSize, TwiceTheSizeIsTheStartFrameScaledTwice) {
  for (const State& state : kStates) {
    SCOPED_TRACE(state.name);
    Apply(state);
    const Indices start = DrawAt(400, 300);
    const Indices twice = DrawAt(800, 600);
    EXPECT_EQ(SilhouetteMismatch(twice, start, 2, 0, 0, backgroundColour), "");
  }
}

// A picture wider or taller than 4:3 shows the 4:3 view of its scale in the middle.
TEST_F(RenderPictureSize, APictureNotFourByThreeIsTheViewCentred) {
  for (const State& state : kStates) {
    SCOPED_TRACE(state.name);
    Apply(state);
    const Indices view = DrawAt(800, 600);
    EXPECT_EQ(SilhouetteMismatch(DrawAt(1000, 600), view, 1, 100, 0, backgroundColour), "");
    EXPECT_EQ(SilhouetteMismatch(DrawAt(800, 1000), view, 1, 0, 200, backgroundColour), "");
  }
}

// The y axis of the unturned Graph mode, alone between its arrowhead and the curve's top, is a
// line as wide as the picture's lines: one pixel up to the start size.
TEST_F(RenderPictureSize, LinesAreOnePixelWideAtTheStartSizeAndWiderAboveIt) {
  Apply(kStates[3]);
  const int sizes[][2] = {{200, 150}, {400, 300}, {800, 600}, {1200, 900}, {1600, 1200}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1]);
    const Indices frame = DrawAt(size[0], size[1]);
    const PictureFrame picture = MakePictureFrame(size[0], size[1]);
    const int row = picture.RowOf(1.2);
    int drawn = 0;
    for (int x = 0; x < frame.width; ++x) {
      drawn += frame.pixels[static_cast<std::size_t>(row * frame.width + x)] != backgroundColour;
    }
    EXPECT_EQ(drawn, picture.lineWidth);
    EXPECT_EQ(picture.lineWidth, std::max(1, size[0] / 400));
  }
}

}  // namespace
