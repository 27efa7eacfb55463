/*
 * Checks the convergence series against direct measurements, then the plots drawn from it. One
 * test recomputes relative errors at single cylinder counts; two others turn a series into pixels
 * or SVG text and inspect the output. The choice of plot format from a path is tested apart, with
 * no series.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "MeasureFixture.h"
#include "measure/Approximations.h"
#include "measure/Convergence.h"
#include "measure/Exact.h"

namespace {

using Convergence = MeasureTest;

TEST_F(Convergence, SeriesHoldsTheTableErrors) {
  // MeasureApproximation below takes no profile, so this selection must match the index given to
  // the series and the exact measures.
  UseProfile(1);
  const measure::ConvergenceSeries series = measure::ComputeConvergence(1, 8);
  const measure::ExactMeasures exact = measure::ExactMeasuresOf(1);
  for (int cylinders : {1, 2, 50, 99}) {
    for (std::int16_t a = 0; a < 3; ++a) {
      const measure::ApproximationMeasures m = measure::MeasureApproximation(a, cylinders, 8);
      // Entry 0 belongs to one cylinder, so 99 cylinders are read at index 98.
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
    measure::PlotFormat format;
  };
  // Case does not matter in an extension, but the dot and the letters after it do.
  const Case cases[] = {
      {"plot.svg", true, measure::PlotFormat::Svg}, {"a/b.PNG", true, measure::PlotFormat::Png},
      {"plot.pdf", false, {}},                      {"svg", false, {}},
      {"plot.", false, {}},
  };
  for (const Case& c : cases) {
    measure::PlotFormat format{};
    EXPECT_EQ(measure::PlotFormatOf(c.path, &format), c.known) << c.path;
    // The format is compared only for known extensions; the empty braces in the other cases are
    // fillers.
    if (c.known) {
      EXPECT_EQ(format, c.format) << c.path;
    }
  }
}

// The picture has the lines of all three approximations: pixels of each colour.
TEST_F(Convergence, PlotShowsEveryApproximation) {
  UseProfile(2);
  measure::PlotPixels plot;
  std::string error;
  ASSERT_TRUE(measure::DrawConvergencePixels(measure::ComputeConvergence(2, 8), &plot, &error))
      << error;
  EXPECT_EQ(plot.width, 960);
  EXPECT_EQ(plot.height, 460);
  // Three bytes a pixel; a wrong size stops the test before the loop indexes the buffer.
  ASSERT_EQ(plot.rgb.size(), 960u * 460u * 3u);
  // The line colours, as 0xRRGGBB.
  const std::uint32_t colours[3] = {0x1f77b4, 0xd95f02, 0x2ca02c};
  int found[3] = {0, 0, 0};
  for (std::size_t at = 0; at < plot.rgb.size(); at += 3) {
    // Bytes 1f, 77, b4 pack into 0x1f77b4.
    const std::uint32_t pixel = static_cast<std::uint32_t>(plot.rgb[at]) << 16 |
                                static_cast<std::uint32_t>(plot.rgb[at + 1]) << 8 |
                                plot.rgb[at + 2];
    for (int c = 0; c < 3; ++c) {
      // Only exact matches count, so blended shades are left out.
      found[c] += pixel == colours[c] ? 1 : 0;
    }
  }
  for (int c = 0; c < 3; ++c) {
    EXPECT_GT(found[c], 500) << "approximation " << c;
  }
}

TEST_F(Convergence, SvgPlotIsACompleteDocument) {
  UseProfile(0);
  std::string svg;
  std::string error;
  ASSERT_TRUE(measure::DrawConvergenceSvg(measure::ComputeConvergence(0, 7), &svg, &error))
      << error;
  // Searching backwards from position 0 can match only at the very start.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
