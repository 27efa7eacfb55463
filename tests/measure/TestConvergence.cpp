#include <gtest/gtest.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

#include "MeasureFixture.h"
#include "measure/Approximations.h"
#include "measure/Convergence.h"
#include "measure/Exact.h"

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
    measure::PlotFormat format;
  };
  const Case cases[] = {
      {"plot.svg", true, measure::PlotFormat::Svg}, {"a/b.PNG", true, measure::PlotFormat::Png},
      {"plot.pdf", false, {}},                      {"svg", false, {}},
      {"plot.", false, {}},
  };
  for (const Case& c : cases) {
    measure::PlotFormat format{};
    EXPECT_EQ(measure::PlotFormatOf(c.path, &format), c.known) << c.path;
    if (c.known) {
      EXPECT_EQ(format, c.format) << c.path;
    }
  }
}

struct PngReader {
  const std::string* bytes;
  std::size_t offset = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->offset + length > reader->bytes->size()) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(data, reader->bytes->data() + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// The picture has the lines of all three approximations: pixels of each colour.
TEST_F(Convergence, PlotShowsEveryApproximation) {
  UseProfile(2);
  std::string png;
  std::string error;
  ASSERT_TRUE(measure::DrawConvergencePlot(measure::ComputeConvergence(2, 8),
                                           measure::PlotFormat::Png, &png, &error))
      << error;
  PngReader reader{&png};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 960);
  EXPECT_EQ(cairo_image_surface_get_height(image), 460);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // The line colours, as 0xRRGGBB.
  const std::uint32_t colours[3] = {0x1f77b4, 0xd95f02, 0x2ca02c};
  int found[3] = {0, 0, 0};
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + 4 * x, 4);
      for (int c = 0; c < 3; ++c) {
        found[c] += (pixel & 0xffffff) == colours[c] ? 1 : 0;
      }
    }
  }
  cairo_surface_destroy(image);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GT(found[c], 500) << "approximation " << c;
  }
}

TEST_F(Convergence, SvgPlotIsACompleteDocument) {
  UseProfile(0);
  std::string svg;
  std::string error;
  ASSERT_TRUE(measure::DrawConvergencePlot(measure::ComputeConvergence(0, 7),
                                           measure::PlotFormat::Svg, &svg, &error))
      << error;
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
