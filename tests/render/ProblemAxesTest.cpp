// The problem's own axes about a line: the line revolved about is the picture's axis of
// revolution, in its colour, and the region's x and y axes stand beside it at the places of the
// problem's x = 0 and y = 0, thin and in their own colour, numbered in the problem's values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "model/AxisLine.h"
#include "model/Generate.h"
#include "model/TypedProfile.h"
#include "render/AxisNumbers.h"
#include "render/LabelPlacement.h"
#include "render/Picture.h"
#include "render/ProblemAxesPicture.h"
#include "render/Rotation.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::MainVBTest;

struct Case {
  const char* name;
  const char* axis;
  double line;  // k of y = k, h of x = h
  bool aboutY;  // a line x = h, by shells
  int drawMode;
  std::uint64_t frame;  // the frame without numbers, pinned
};

// The region between y = x and y = x^2 on [0, 1], about lines on either side of it.
// clang-format off
const Case kCases[] = {
  {"washers about y = -1",       "y=-1", -1.0, false, kSolidMode, 0xbd13d346451925aaull},
  {"below y = 2, graph",         "y=2",   2.0, false, kGraphMode, 0x9131adbd07252777ull},
  {"shells about x = -1",        "x=-1", -1.0, true,  kSolidMode, 0xad618523fb4461c4ull},
  {"left of x = 2, graph",       "x=2",   2.0, true,  kGraphMode, 0xfed5e610b6971f57ull},
};
// clang-format on

class ProblemAxes : public MainVBTest {
 protected:
  static void Install(const Case& c, bool numbers) {
    TypedProfileCheck check = CheckRegionAboutAxis("x", "x^2", "0", "1", false, c.axis, 'x');
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    ViewSettings& s = viewSettings;
    s.profile = kTypedProfile;
    s.drawMode = static_cast<std::int16_t>(c.drawMode);
    s.axisNumbers = numbers ? 1 : 0;
    GenerateVertices();
    ClearFrame();
    RenderScene();
  }

  // The column and row of a model point, projected as the frame was, and the pixel there.
  static void ProjectModel(double x, double y, std::int16_t* column, std::int16_t* row) {
    const double point[3] = {x, y, 0.0};
    double eye[3];
    UpdateRotationMatrix().Apply(point, eye);
    Project(CurrentPicture(), eye, *column, *row);
  }
  static std::uint8_t PixelAt(double x, double y) {
    std::int16_t column = 0;
    std::int16_t row = 0;
    ProjectModel(x, y, &column, &row);
    return Pixel(column, row);
  }

  void TearDown() override {
    ClearTypedProfile();
    MainVBTest::TearDown();
  }
};

// Where the problem's coordinates land in model space, worked from the region's fit: along the
// axis of revolution about the interval's middle (about x = h the heights, from 0), across it
// from the line.
struct Places {
  double scale = 1.0;
  double centre = 0.0;
  double Across(const Case& c, double value) const { return (value - c.line) * scale; }
};

Places PlacesOf(const Case& c) {
  const TypedProfile& typed = *CurrentTypedProfile();
  return {typed.PictureScale(), c.aboutY ? 0.0 : (typed.From() + typed.To()) / 2.0};
}

TEST_F(ProblemAxes, TheLineIsTheAxisOfRevolutionAndTheRegionsAxesStandAtItsZeros) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Install(c, false);
    const Places at = PlacesOf(c);
    // The line itself, k or h, is the axis of revolution, beyond the solid at both ends.
    ASSERT_EQ(at.Across(c, c.line), 0.0);
    EXPECT_EQ(PixelAt(-1.3, at.Across(c, c.line)), kRevolutionAxisColour);
    EXPECT_EQ(PixelAt(1.2, at.Across(c, c.line)), kRevolutionAxisColour);
    // The problem's axis parallel to it (y = 0, or x = 0 about x = h) stands at the place of
    // that 0, beyond the solid; the axis across it at the place of the other 0 (about x = h the
    // heights' 0, the base), not in the middle of the interval.
    EXPECT_EQ(PixelAt(-1.3, at.Across(c, 0.0)), kProblemAxisColour);
    const double crossX = c.aboutY ? 0.0 : (0.0 - at.centre) * at.scale;
    EXPECT_EQ(PixelAt(crossX, -1.3), kProblemAxisColour);
    if (!c.aboutY) {
      EXPECT_EQ(PixelAt(0.0, -1.3), backgroundColour);
    }
    const std::uint64_t hash = render_test::FrameHash(Frame());
    EXPECT_EQ(hash, c.frame) << std::hex << "0x" << hash << "ull";
  }
}

// Numbered, the ticks across the axis of revolution read the problem's y (about x = h its x) at
// their places from the line, and the ticks along it stand on the problem's own axis.
TEST_F(ProblemAxes, TheTicksStandAtTheirValuesInTheProblemsCoordinates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Install(c, true);
    const Places at = PlacesOf(c);
    int across = 0;
    for (const AxisTick& tick : CurrentAxisTicks()) {
      if (tick.alongRevolution) {
        EXPECT_NEAR(tick.point[1], at.Across(c, 0.0), 1e-12) << tick.value;
        EXPECT_NEAR(tick.point[0], (tick.value - at.centre) * at.scale, 1e-12) << tick.value;
      } else {
        ++across;
        EXPECT_NEAR(tick.point[1], at.Across(c, tick.value), 1e-12) << tick.value;
      }
      EXPECT_EQ(PixelAt(tick.point[0], tick.point[1]), kAxisNumberColour) << tick.value;
    }
    EXPECT_GE(across, 4);
  }
}


// With Axis Numbers the problem's axes are drawn in every state: about the x axis too the axis
// across stands at x = 0 wherever that is in view (not in the interval's middle), and an axis
// turned partly out of the picture keeps the part in it.
struct NumberedCase {
  const char* name;
  const char* outer;
  const char* from;
  const char* to;
  int drawMode, rotX, rotY, rotZ;
  std::uint64_t frame;
};

// clang-format off
const NumberedCase kNumbered[] = {
  {"1/x on [1, 2]",             "1/x",     "1", "2", kSolidMode, 0,  0,  0, 0x4a644610617d68a7ull},
  {"sqrt(x) turned, graph",     "sqrt(x)", "0", "4", kGraphMode, 0, 28, 38, 0xf4c8497f66546d50ull},
};
// clang-format on

TEST_F(ProblemAxes, NumberedTheAxisAcrossStandsWholeAtZero) {
  for (const NumberedCase& c : kNumbered) {
    SCOPED_TRACE(c.name);
    TypedProfileCheck check = CheckTypedRegion(c.outer, "", c.from, c.to, false);
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    ViewSettings& s = viewSettings;
    s.profile = kTypedProfile;
    s.drawMode = static_cast<std::int16_t>(c.drawMode);
    s.rotX = static_cast<std::int16_t>(c.rotX);
    s.rotY = static_cast<std::int16_t>(c.rotY);
    s.rotZ = static_cast<std::int16_t>(c.rotZ);
    s.axisNumbers = 1;
    GenerateVertices();
    ClearFrame();
    RenderScene();
    const TypedProfile& typed = *CurrentTypedProfile();
    const double zero = (0.0 - (typed.From() + typed.To()) / 2.0) * typed.PictureScale();
    // The shaft below the axis of revolution, clear of the solid and the region: every point of
    // it that the rotation leaves in the picture is drawn, but where a number's plate covers it.
    int inPicture = 0;
    int drawn = 0;
    for (double y = -1.25; y <= -0.05; y += 0.05) {
      std::int16_t column = 0;
      std::int16_t row = 0;
      ProjectModel(zero, y, &column, &row);
      if (column >= 1 && column < render_test::kWidth - 1 && row >= 1 &&
          row < render_test::kHeight - 1) {
        ++inPicture;
        // The line is drawn from the projected ends, so each point of it lies within a pixel of
        // the point projected alone.
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            near = near || Pixel(column + dx, row + dy) == kProblemAxisColour;
          }
        }
        drawn += near ? 1 : 0;
      }
    }
    EXPECT_GE(inPicture, 5);
    EXPECT_GE(drawn, inPicture * 3 / 4) << drawn << " of " << inPicture;
    if (c.rotX == 0 && c.rotY == 0 && c.rotZ == 0) {
      EXPECT_EQ(PixelAt(0.0, -1.2), backgroundColour) << "no axis in the interval's middle";
    }
    const std::uint64_t hash = render_test::FrameHash(Frame());
    EXPECT_EQ(hash, c.frame) << std::hex << "0x" << hash << "ull";
  }
}

// A line whose end stands near the picture's edge keeps its label, as every number and name,
// whole across the picture: y = -pi/4 is labelled by its value, "y = -0.7854", wider than the
// room right of its arrowhead. (The boxes are the texts' plates, a margin beyond their ink.)
TEST_F(ProblemAxes, EveryNumberAndNameStandsWithinThePicturesWidth) {
  for (const char* axis : {"y=-pi/4", "y=-1", "x=-1", "x=2"}) {
    SCOPED_TRACE(axis);
    Install({axis, axis, 0.0, axis[0] == 'x', kSolidMode, 0}, true);
    const double margin = PlateMargin(1);  // the numbers' strokes are a pixel wide at 400 x 300
    const LabelObstacles placed = AxisNumberObstacles();
    std::vector<TextBox> boxes = placed.boxes;
    boxes.insert(boxes.end(), placed.yielding.begin(), placed.yielding.end());
    ASSERT_FALSE(boxes.empty());
    for (const TextBox& box : boxes) {
      EXPECT_GE(box.left + margin, 0.0);
      EXPECT_LE(box.right - margin, render_test::kWidth);
    }
  }
}

}  // namespace
