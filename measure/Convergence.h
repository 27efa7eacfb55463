// How the errors fall as the cylinders get thinner: the relative errors of volume and area of
// every approximation for 1..99 cylinders at a fixed number of sectors, for the ideal solid
// (circular sections) and the drawn one (polygon sections), and their log-log plot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "measure/Table.h"

namespace measure {

constexpr int kPlotCylinders = kCylindersMax;

struct ErrorCurve {
  // |value - exact| / exact at 1 .. 99 cylinders (index N - 1); 0 where the value is exact
  // within rounding (WithinRounding), whose errors of 1e-16 to 1e-13 are noise; not a number
  // where the exact value is 0.
  double volume[kPlotCylinders];
  double area[kPlotCylinders];
};

struct ConvergenceSeries {
  std::int16_t profile = 0;
  int sectors = 0;
  ErrorCurve ideal[kApproximationCount];
  ErrorCurve drawn[kApproximationCount];
};

// For the profile Profile evaluates now (viewSettings.profile) and the given sectors (3..99).
ConvergenceSeries ComputeConvergence(std::int16_t profile, int sectors);

// The decades the y axes of both panels span: from the one holding the smallest error that is
// not 0 to the one holding the largest, at least one. Errors of 0 are drawn on a floor a decade
// below, labelled "exact", when there are any.
struct ErrorAxis {
  int lowDecade = 0;
  int highDecade = 1;
  bool exactFloor = false;
};
ErrorAxis ErrorAxisOf(const ConvergenceSeries& series);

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
bool DrawConvergenceSvg(const ConvergenceSeries& series, std::string* svg, std::string* error);
bool DrawConvergencePixels(const ConvergenceSeries& series, PlotPixels* pixels, std::string* error);

}  // namespace measure
