// The log-log plot of how the errors fall as the cylinders get thinner (measure/Convergence.h
// computes them), drawn with cairo as an SVG document or as pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "measure/Convergence.h"

namespace drawing {

// The decades the y axes of both panels span: from the one holding the smallest error that is
// not 0 to the one holding the largest, at least one. Errors of 0 are drawn on a floor a decade
// below, labelled "exact", when there are any.
struct ErrorAxis {
  int lowDecade = 0;
  int highDecade = 1;
  bool exactFloor = false;
};
ErrorAxis ErrorAxisOf(const measure::ConvergenceSeries& series);

enum class PlotFormat { Svg, Png };

// The format a file name asks for by its extension (".svg" or ".png", any case); false for
// anything else.
bool PlotFormatOf(const std::string& path, PlotFormat* format);

// The plot as pixels, for a PNG (export/PngFile writes them): red, green and blue bytes, rows
// top first.
struct PlotPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
};

// Both draw the two log-log panels (volume, area), one colour per approximation, solid for
// circular sections and dashed for the drawn ones, with labelled axes and a legend: as the text
// of an SVG document, or as pixels. On failure (cairo out of memory) they answer false with the
// reason.
bool DrawConvergenceSvg(const measure::ConvergenceSeries& series, std::string* svg, std::string* error);
bool DrawConvergencePixels(const measure::ConvergenceSeries& series, PlotPixels* pixels, std::string* error);

}  // namespace drawing
