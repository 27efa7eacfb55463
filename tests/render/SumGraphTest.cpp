// Graph mode of a named sum: the rectangles of the Riemann sum lie over the region, in a colour
// of their own; the dialog's three approximations draw the region alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

class SumGraph : public render_test::MainVBTest {
 protected:
  // The picture's point (x, y) of the unturned view: columns 100..300 hold x = -1..1, row 150
  // the axis and row 50 y = 1.
  static std::uint8_t At(double x, double y) {
    return Pixel(200 + static_cast<int>(x * 100), 150 - static_cast<int>(y * 100));
  }

  static std::vector<std::uint8_t> GraphFrame(std::int16_t approximation, int cylinders) {
    viewSettings.profile = 0;  // y = | x |
    viewSettings.drawMode = kGraphMode;
    viewSettings.approximation = approximation;
    viewSettings.cylinders = viewSettings.targetCylinders = static_cast<std::int16_t>(cylinders);
    GenerateVertices();
    DrawFrame();
    return Frame();
  }
};

// y = | x | in two slices: the left sum's rectangles are 1 high over [-1, 0] (|f(-1)|) and 0
// over [0, 1] (|f(0)|); the right sum's the other way round.
TEST_F(SumGraph, TheRectanglesOfTheSumLieOverTheRegion) {
  GraphFrame(kFrustumsApproximation, 2);
  const std::uint8_t region = At(0.5, 0.25);
  ASSERT_NE(region, backgroundColour);

  GraphFrame(kLeftSum, 2);
  const std::uint8_t rectangle = At(-0.5, 0.9);
  EXPECT_NE(rectangle, backgroundColour) << "above the curve, inside the left rectangle";
  EXPECT_NE(rectangle, region) << "the rectangles stand apart from the region";
  EXPECT_EQ(At(-0.5, 0.25), rectangle) << "under the curve the rectangle covers the region";
  EXPECT_EQ(At(0.5, 0.25), region) << "the right slice's rectangle has no height";
  EXPECT_EQ(At(0.5, 0.75), backgroundColour);

  GraphFrame(kRightSum, 2);
  EXPECT_EQ(At(0.5, 0.9), rectangle);
  EXPECT_EQ(At(-0.5, 0.25), region);
}

// The lower sum of | x | in two slices has no height anywhere: nothing of it shows, not even a
// line along the axis, and the frame is that of the region alone. The three draw no rectangles.
TEST_F(SumGraph, RectanglesOfNoHeightAndTheThreeDrawTheRegionAlone) {
  const std::vector<std::uint8_t> region = GraphFrame(kFrustumsApproximation, 2);
  EXPECT_EQ(GraphFrame(kLowerSum, 2), region);
  for (std::int16_t a = 0; a < kDialogApproximationCount; ++a) {
    EXPECT_EQ(GraphFrame(a, 7), region) << "approximation " << a;
  }
}

}  // namespace
