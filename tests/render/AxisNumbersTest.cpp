// Numbered axes: each tick's mark stands where its value is projected, through the rotation the
// frame is drawn with, and its number reads as its value. The choice draws the problem's own
// axes: it adds black marks and text on plates of the background, the axis of revolution in its
// colour, and moves or leaves out only the axis cross's other lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "model/TypedProfile.h"
#include "render/AxisNumbers.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::MainVBTest;

// The axis cross's y and z axes as every state without the problem's axes draws them.
constexpr std::uint8_t kYAxisColour = 143;
constexpr std::uint8_t kZAxisColour = 207;

struct Case {
  const char* name;
  const char* outer;  // null: the built-in profile below
  const char* from;
  const char* to;
  RevolutionAxis axis;
  bool scaleToFit;
  int profile, drawMode, rotX, rotY, rotZ;
  std::vector<double> along;    // the values along the axis of revolution
  std::vector<double> upright;  // and along the other axis
};

const std::vector<double> kHalves = {-1.0, -0.5, 0.0, 0.5, 1.0};
const std::vector<double> kWholes = {-2.0, -1.0, 0.0, 1.0, 2.0};

// clang-format off
const Case kCases[] = {
  {"built-in profile",            nullptr,   "",  "",  RevolutionAxis::kX, false, 0, kSolidMode,      0,  0,  0, kHalves, kHalves},
  {"built-in turned, wireframe",  nullptr,   "",  "",  RevolutionAxis::kX, false, 2, kWireframeMode, 30, 40, 20, kHalves, kHalves},
  {"typed on [0, 4]",             "sqrt(x)", "0", "4", RevolutionAxis::kX, false, 0, kSolidMode,      0,  0,  0, {0, 1, 2, 3, 4}, kWholes},
  {"typed on [0, 4], graph",      "sqrt(x)", "0", "4", RevolutionAxis::kX, false, 0, kGraphMode,      0, 28, 38, {0, 1, 2, 3, 4}, kWholes},
  {"shells about the y axis",     "x - x^2", "0", "1", RevolutionAxis::kY, false, 0, kSolidMode,      0,  0, 90, kHalves, kHalves},
  // Radii up to 160, divided to fit: the numbers are the radii as typed.
  {"scaled to fit",               "40 x",    "0", "4", RevolutionAxis::kX, true,  0, kSolidMode,      0,  0,  0, {0, 1, 2, 3, 4}, {-400, -200, 0, 200, 400}},
};
// clang-format on

class AxisNumbers : public MainVBTest {
 protected:
  // The frame of the case with the choice as given.
  static std::vector<std::uint8_t> Draw(const Case& c, bool numbers) {
    ViewSettings& s = viewSettings;
    if (c.outer != nullptr) {
      TypedProfileCheck check = CheckTypedRegion(c.outer, "", c.from, c.to, c.scaleToFit, c.axis);
      EXPECT_TRUE(check.profile.has_value()) << check.message;
      InstallTypedProfile(std::move(*check.profile));
      s.profile = kTypedProfile;
    } else {
      s.profile = static_cast<std::int16_t>(c.profile);
    }
    s.drawMode = static_cast<std::int16_t>(c.drawMode);
    s.rotX = static_cast<std::int16_t>(c.rotX);
    s.rotY = static_cast<std::int16_t>(c.rotY);
    s.rotZ = static_cast<std::int16_t>(c.rotZ);
    s.axisNumbers = numbers ? 1 : 0;
    GenerateVertices();
    ClearFrame();
    RenderScene();
    return Frame();
  }
};

// The picture's point of a value, worked from the region's ends and scale as the mesh is fitted:
// along the axis of revolution about its middle (about the y axis, from 0), the other axis from
// the axis of revolution, where the axis cross stands; the radii (about the y axis the heights)
// divided first where the region is scaled to fit.
struct Fit {
  double centre = 0.0;
  double scale = 1.0;
  double alongDivisor = 1.0;
  double uprightDivisor = 1.0;
};

Fit FitOf(const Case& c) {
  const TypedProfile* typed = c.outer != nullptr ? CurrentTypedProfile() : nullptr;
  if (typed == nullptr) {
    return {};
  }
  const double centre = c.axis == RevolutionAxis::kY ? 0.0 : (typed->From() + typed->To()) / 2.0;
  const bool aboutY = c.axis == RevolutionAxis::kY;
  return {centre, typed->PictureScale(), aboutY ? typed->Scale() : 1.0,
          aboutY ? 1.0 : typed->Scale()};
}

TEST_F(AxisNumbers, EachMarkStandsAtItsValueAndReadsAsIt) {
  for (const Case& c : kCases) {
    const std::vector<std::uint8_t> plain = Draw(c, false);
    const std::vector<std::uint8_t> numbered = Draw(c, true);
    const Fit fit = FitOf(c);
    // The axis across stands at the problem's x = 0 (about the y axis, the base) in every mode,
    // where that is in view.
    const double zero = (0.0 - fit.centre) * fit.scale;
    const double cross = std::fabs(zero) <= 1.75 ? zero : 0.0;
    const Rotation rotation = UpdateRotationMatrix();
    std::vector<double> along;
    std::vector<double> upright;
    for (const AxisTick& tick : CurrentAxisTicks()) {
      (tick.alongRevolution ? along : upright).push_back(tick.value);
      const double point[3] = {
          tick.alongRevolution ? (tick.value - fit.centre) * fit.scale / fit.alongDivisor : cross,
          tick.alongRevolution ? 0.0 : tick.value * fit.scale / fit.uprightDivisor, 0.0};
      double eye[3];
      rotation.Apply(point, eye);
      std::int16_t column = 0;
      std::int16_t row = 0;
      Project(CurrentPicture(), eye, column, row);
      EXPECT_EQ(Pixel(column, row), kAxisNumberColour)
          << c.name << ": the mark of " << tick.value << " at " << column << ", " << row;
      if (!tick.number.empty()) {
        EXPECT_NEAR(std::stod(tick.number), tick.value, 1e-9) << c.name << ": " << tick.number;
      }
    }
    EXPECT_EQ(along.size(), c.along.size()) << c.name;
    for (std::size_t i = 0; i < along.size() && i < c.along.size(); ++i) {
      EXPECT_NEAR(along[i], c.along[i], 1e-12) << c.name;
    }
    EXPECT_EQ(upright.size(), c.upright.size()) << c.name;
    for (std::size_t i = 0; i < upright.size() && i < c.upright.size(); ++i) {
      EXPECT_NEAR(upright[i], c.upright[i], 1e-12) << c.name;
    }
    int changed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] != numbered[i]) {
        ++changed;
        const bool crossBefore = plain[i] == kYAxisColour || plain[i] == kZAxisColour;
        EXPECT_TRUE(numbered[i] == kAxisNumberColour || numbered[i] == backgroundColour ||
                    numbered[i] == kRevolutionAxisColour || crossBefore)
            << c.name << ": pixel " << i << " became " << int{numbered[i]};
      }
    }
    EXPECT_GT(changed, 200) << c.name << ": the numbers and names are drawn";
  }
  ClearTypedProfile();
}

// Steps of 1, 2 and 5 times a power of ten, the smallest with no more than eight ticks.
TEST(AxisTickSteps, AreRoundAndFewEnough) {
  struct Step {
    double lo, hi, step;
  };
  for (const Step& s : {Step{-1.25, 1.25, 0.5}, Step{-0.5, 4.5, 1.0}, Step{0.0, 7.0, 1.0},
                        Step{0.0, 8.0, 2.0}, Step{-30.0, 60.0, 20.0}, Step{0.0, 0.03, 0.005},
                        Step{1000.0, 1001.0, 0.2}}) {
    EXPECT_DOUBLE_EQ(RoundTickStep(s.lo, s.hi), s.step) << s.lo << " .. " << s.hi;
  }
}

}  // namespace
