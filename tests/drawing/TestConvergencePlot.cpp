#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tests/measure/MeasureFixture.h"
#include "measure/Approximations.h"
#include "drawing/ConvergencePlot.h"
#include "measure/Exact.h"
#include "model/Pieces.h"

namespace {

using Convergence = MeasureTest;

TEST_F(Convergence, SeriesHoldsTheTableErrors) {
  UseProfile(1);
  const measure::ConvergenceSeries series = measure::ComputeConvergence(1, 8);
  const measure::ExactMeasures exact = measure::ExactMeasuresOf(1);
  for (int cylinders : {1, 2, 50, 99}) {
    for (std::int16_t a = 0; a < 3; ++a) {
      const measure::ApproximationMeasures m = measure::MeasureApproximation(a, cylinders, 8);
      const int i = cylinders - 1;
      EXPECT_DOUBLE_EQ(series.ideal[a].volume[i],
                       std::fabs(m.ideal.volume - exact.volume) / exact.volume);
      EXPECT_DOUBLE_EQ(series.ideal[a].area[i],
                       std::fabs(m.ideal.Area() - exact.sideArea) / exact.sideArea);
      EXPECT_DOUBLE_EQ(series.drawn[a].volume[i],
                       std::fabs(m.drawn.volume - exact.volume) / exact.volume);
    }
  }
}

TEST_F(Convergence, FormatsByExtension) {
  struct Case {
    const char* path;
    bool known;
    drawing::PlotFormat format;
  };
  const Case cases[] = {
      {"plot.svg", true, drawing::PlotFormat::Svg}, {"a/b.PNG", true, drawing::PlotFormat::Png},
      {"plot.pdf", false, {}},                      {"svg", false, {}},
      {"plot.", false, {}},
  };
  for (const Case& c : cases) {
    drawing::PlotFormat format{};
    EXPECT_EQ(drawing::PlotFormatOf(c.path, &format), c.known) << c.path;
    if (c.known) {
      EXPECT_EQ(format, c.format) << c.path;
    }
  }
}

// The plot as an RGB picture, 0xRRGGBB a pixel, rows top first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture DrawnPicture(const measure::ConvergenceSeries& series) {
  drawing::PlotPixels plot;
  std::string error;
  EXPECT_TRUE(drawing::DrawConvergencePixels(series, &plot, &error)) << error;
  Picture picture;
  picture.width = plot.width;
  picture.height = plot.height;
  for (std::size_t at = 0; at + 2 < plot.rgb.size(); at += 3) {
    picture.pixels.push_back(static_cast<std::uint32_t>(plot.rgb[at]) << 16 |
                             static_cast<std::uint32_t>(plot.rgb[at + 1]) << 8 |
                             plot.rgb[at + 2]);
  }
  return picture;
}

// The line colours, as 0xRRGGBB, one per rule: a rule added without its colour here fails to
// build rather than look for black.
constexpr std::uint32_t kColours[] = {0x1f77b4, 0xd95f02, 0x2ca02c, 0xd62728,
                                      0x9467bd, 0x8c564b, 0xe377c2, 0xbcbd22};
static_assert(std::size(kColours) == kApproximationCount, "TestConvergencePlot: a colour per rule");

// The picture has the lines of the dialog's three approximations, on top of the named sums
// where they coincide, and every approximation in the legend: pixels of each colour.
TEST_F(Convergence, PlotShowsEveryApproximation) {
  UseProfile(2);
  const Picture picture = DrawnPicture(measure::ComputeConvergence(2, 8));
  EXPECT_EQ(picture.width, 960);
  EXPECT_EQ(picture.height, 460);
  ASSERT_EQ(picture.pixels.size(), 960u * 460u);
  int found[kApproximationCount] = {};
  for (const std::uint32_t pixel : picture.pixels) {
    for (int c = 0; c < kApproximationCount; ++c) {
      found[c] += pixel == kColours[c] ? 1 : 0;
    }
  }
  for (int c = 0; c < kApproximationCount; ++c) {
    EXPECT_GT(found[c], c < kDialogApproximationCount ? 500 : 30) << "approximation " << c;
  }
}

// One curve alone, an error falling as 1 / N^2: in the volume panel (the left half, above the
// legend) its pixels stand high at the left and low at the right.
TEST_F(Convergence, AShrinkingErrorFallsToTheRight) {
  measure::ConvergenceSeries series;
  series.profile = 1;
  series.sectors = 8;
  for (int a = 0; a < kApproximationCount; ++a) {
    for (measure::ErrorCurve* curve : {&series.ideal[a], &series.drawn[a]}) {
      for (int i = 0; i < measure::kPlotCylinders; ++i) {
        curve->volume[i] = a == 0 && curve == &series.ideal[a] ? 1.0 / ((i + 1.0) * (i + 1.0))
                                                              : std::nan("");
        curve->area[i] = std::nan("");
      }
    }
  }
  const Picture picture = DrawnPicture(series);
  ASSERT_EQ(picture.width, 960);
  // The mean height of the curve's pixels in the left and the right quarter of the panel.
  constexpr int kPanelLeft = 80;
  constexpr int kPanelRight = 463;
  constexpr int kLegendTop = 400;
  double sum[2] = {0.0, 0.0};
  int count[2] = {0, 0};
  for (int y = 0; y < kLegendTop; ++y) {
    for (int x = kPanelLeft; x < kPanelRight; ++x) {
      const int quarter = (x - kPanelLeft) * 4 / (kPanelRight - kPanelLeft);
      if (picture.At(x, y) == kColours[0] && (quarter == 0 || quarter == 3)) {
        sum[quarter / 3] += y;
        ++count[quarter / 3];
      }
    }
  }
  ASSERT_GT(count[0], 10);
  ASSERT_GT(count[1], 10);
  EXPECT_LT(sum[0] / count[0] + 100.0, sum[1] / count[1]) << "the curve rises to the right";
}

// Frustums on | x | with an even count is the solid itself: errors of rounding alone, drawn as
// exact on a floor of their own, while the axis ends a decade below the smallest real error.
TEST_F(Convergence, RoundingNoiseIsDrawnAsExact) {
  UseProfile(0);
  const measure::ConvergenceSeries series = measure::ComputeConvergence(0, 7);
  double smallest = 1.0;
  for (int n = 1; n <= measure::kPlotCylinders; ++n) {
    const double volume = series.ideal[kFrustumsApproximation].volume[n - 1];
    const double area = series.ideal[kFrustumsApproximation].area[n - 1];
    if (n % 2 == 0) {
      EXPECT_EQ(volume, 0.0) << n;
      EXPECT_EQ(area, 0.0) << n;
    } else {
      EXPECT_GT(volume, 1e-9) << n;
      smallest = std::min(smallest, volume);
    }
  }
  const drawing::ErrorAxis axis = drawing::ErrorAxisOf(series);
  EXPECT_TRUE(axis.exactFloor);
  EXPECT_LE(std::pow(10.0, axis.lowDecade), smallest);
  EXPECT_GT(std::pow(10.0, axis.lowDecade + 1), smallest);
  EXPECT_GE(axis.highDecade, 0);

  // Without an exact value anywhere there is no floor.
  UseProfile(1);
  EXPECT_FALSE(drawing::ErrorAxisOf(measure::ComputeConvergence(1, 7)).exactFloor);
}

TEST_F(Convergence, SvgPlotIsACompleteDocument) {
  UseProfile(0);
  std::string svg;
  std::string error;
  ASSERT_TRUE(drawing::DrawConvergenceSvg(measure::ComputeConvergence(0, 7), &svg, &error))
      << error;
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
