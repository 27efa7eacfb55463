/*
 * Draws error curves on two log-log panels, volume on the left and area on the right. The SVG and
 * the pixel entry points each make their own surface, then share Render, which draws everything
 * and reports cairo's status; a result is handed over only on success. One axis is worked out from
 * the whole series before any drawing, and both panels use it to turn errors into heights. Colour,
 * dash and line width stay in the cairo context from one step to the next, so the order of calls
 * in Draw matters.
 */
#include "drawing/ConvergencePlot.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "drawing/CairoFonts.h"
#include "measure/Approximations.h"
#include "model/Generate.h"
#include "model/Pieces.h"
#include "model/Profiles.h"

namespace drawing {

using measure::ConvergenceSeries;
using measure::ErrorCurve;
using measure::kPlotCylinders;

namespace {

// The image surface takes these lengths as pixels, the SVG surface as points.
constexpr double kWidth = 960.0;
constexpr double kHeight = 460.0;
constexpr double kMarginLeft = 80.0;
constexpr double kMarginRight = 24.0;
constexpr double kMarginTop = 56.0;
constexpr double kMarginBottom = 110.0;
constexpr double kPanelGap = 90.0;
constexpr double kFontSize = 13.0;
constexpr double kLegendRowHeight = 20.0;


// A panel: the rectangle of its plotting area and the decades its y axis spans, the exact
// floor, where there is one, taking the place of the decade below the lowest.
struct Panel {
  double left, top, width, height;
  ErrorAxis axis;

  // With lowDecade -3 and errors of 0 present, the floor is -4.
  int FloorDecade() const { return axis.lowDecade - (axis.exactFloor ? 1 : 0); }
  double X(int cylinders) const {
    // log10(100) is 2, so halving maps 1 to the left edge, 10 to the middle and 100 to the right
    // edge.
    return left + width * std::log10(static_cast<double>(cylinders)) / 2.0;  // 1 .. 100
  }
  double Y(double error) const {
    // An error of 0 has no logarithm and goes to the floor. With highDecade 0 and a floor of -4,
    // an error of 0.1 lies a quarter of the way down. ErrorAxisOf keeps highDecade above
    // lowDecade, so the division below never meets 0.
    const double decade = error > 0.0 ? std::log10(error) : FloorDecade();
    return top + height * (axis.highDecade - decade) / (axis.highDecade - FloorDecade());
  }
};

void Text(cairo_t* cr, const std::string& text, double x, double y, double alignX, double alignY) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - extents.x_bearing - alignX * extents.width,
                y - extents.y_bearing - alignY * extents.height);
  cairo_show_text(cr, text.c_str());
}

// 8-bit channels, so that the picture holds exactly these colours.
struct Colour {
  int r, g, b;
};

Colour RuleColour(int approximation) {
  const std::uint8_t* rgb = RuleOf(static_cast<std::int16_t>(approximation)).colour;
  return Colour{rgb[0], rgb[1], rgb[2]};
}

void SetColour(cairo_t* cr, const Colour& colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void SetDash(cairo_t* cr, bool dashed) {
  const double dashes[] = {7.0, 4.0};
  // A count of 0 dashes switches cairo back to a solid line.
  cairo_set_dash(cr, dashes, dashed ? 2 : 0, 0.0);
}

void DrawAxes(cairo_t* cr, const Panel& panel, const char* title) {
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_width(cr, 1.0);
  SetDash(cr, false);
  cairo_rectangle(cr, panel.left, panel.top, panel.width, panel.height);
  cairo_stroke(cr);

  const int decades = panel.axis.highDecade - panel.axis.lowDecade;
  // The decades divided by 8, rounded up, so at most 9 labels appear: 8 decades are all labelled,
  // 9 decades only every second one. The grid lines are drawn for every decade regardless.
  const int labelEvery = std::max(1, (decades + 7) / 8);
  for (int d = panel.axis.lowDecade; d <= panel.axis.highDecade; ++d) {
    const double y = panel.Y(std::pow(10.0, d));
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, panel.left, y);
    cairo_line_to(cr, panel.left + panel.width, y);
    cairo_stroke(cr);
    if ((d - panel.axis.lowDecade) % labelEvery == 0) {
      cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
      Text(cr, "1e" + std::to_string(d), panel.left - 6.0, y, 1.0, 0.5);
    }
  }
  if (panel.axis.exactFloor) {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    Text(cr, "exact", panel.left - 6.0, panel.Y(0.0), 1.0, 0.5);
  }
  for (int n : {1, 2, 5, 10, 20, 50, 100}) {
    // Must stay the same mapping as Panel::X, or the grid would no longer match the curves.
    const double x = panel.left + panel.width * std::log10(static_cast<double>(n)) / 2.0;
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, x, panel.top);
    cairo_line_to(cr, x, panel.top + panel.height);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    Text(cr, std::to_string(n), x, panel.top + panel.height + 6.0, 0.5, 0.0);
  }
  Text(cr, title, panel.left + panel.width / 2.0, panel.top - 8.0, 0.5, 1.0);
  Text(cr, "cylinders N", panel.left + panel.width / 2.0, panel.top + panel.height + 26.0, 0.5,
       0.0);
  // The shifted origin and the quarter turn, which makes the label read upwards, must not reach
  // what is drawn next, hence the save and restore.
  cairo_save(cr);
  cairo_translate(cr, panel.left - 58.0, panel.top + panel.height / 2.0);
  cairo_rotate(cr, -std::numbers::pi / 2.0);
  Text(cr, "relative error", 0.0, 0.0, 0.5, 0.5);
  cairo_restore(cr);
}

void DrawCurve(cairo_t* cr, const Panel& panel, const double* errors) {
  bool drawing = false;
  for (int i = 0; i < kPlotCylinders; ++i) {
    // An error that is not finite breaks the line: the next finite one starts with a move, so the
    // gap is not bridged.
    if (!std::isfinite(errors[i])) {
      drawing = false;
      continue;
    }
    // Index 0 holds the error for one cylinder.
    const double x = panel.X(i + 1);
    const double y = panel.Y(errors[i]);
    if (drawing) {
      cairo_line_to(cr, x, y);
    } else {
      cairo_move_to(cr, x, y);
      drawing = true;
    }
  }
  cairo_stroke(cr);
}

// The entries run left to right and go on in a second row where the first is full.
void DrawLegend(cairo_t* cr, const ConvergenceSeries& series, double y) {
  double x = kMarginLeft;
  const auto entry = [&](const Colour& colour, bool dashed, const std::string& label) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.c_str(), &extents);
    // The 36 is the 30 long sample line and a gap of 6. The right limit is 960 - 24 = 936, so an
    // entry at x = 800 with a label 120 wide would end at 956 and moves to the next row.
    if (x + 36.0 + extents.x_advance > kWidth - kMarginRight) {
      x = kMarginLeft;
      y += kLegendRowHeight;
    }
    SetColour(cr, colour);
    SetDash(cr, dashed);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 30.0, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    Text(cr, label, x + 36.0, y, 0.0, 0.5);
    x += 36.0 + extents.x_advance + 28.0;
  };
  for (int a = 0; a < kApproximationCount; ++a) {
    entry(RuleColour(a), false, ApproximationName(static_cast<std::int16_t>(a)));
  }
  const Colour grey{77, 77, 77};
  entry(grey, false, "circular sections");
  entry(grey, true, "as drawn, " + std::to_string(series.sectors) + "-corner sections");
}

void Draw(cairo_t* cr, const ConvergenceSeries& series) {
  // Without this the SVG would have a transparent background and the pixel picture a black one.
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);

  // Both panels share the decades, so that the volume and the area errors compare at a glance.
  const ErrorAxis axis = ErrorAxisOf(series);
  // (960 - 80 - 24 - 90) / 2 makes each panel 383 wide; the height is 460 - 56 - 110 = 294.
  const double panelWidth = (kWidth - kMarginLeft - kMarginRight - kPanelGap) / 2.0;
  const double panelHeight = kHeight - kMarginTop - kMarginBottom;
  const Panel volume{kMarginLeft, kMarginTop, panelWidth, panelHeight, axis};
  const Panel area{kMarginLeft + panelWidth + kPanelGap, kMarginTop, panelWidth, panelHeight,
                   axis};

  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  Text(cr,
       "Relative error against the number of cylinders: " + ProfileLabel(series.profile) + ", " +
           std::to_string(series.sectors) + " sectors",
       kWidth / 2.0, 12.0, 0.5, 0.0);
  DrawAxes(cr, volume, "volume");
  DrawAxes(cr, area, "area (sides and step rings)");

  cairo_set_line_width(cr, 2.0);
  // The named sums first: where one coincides with one of the dialog's three (the lower sum of a
  // concave profile is "Minimum"), the three's lines stay on top.
  for (int k = 0; k < kApproximationCount; ++k) {
    // Starts after the dialog's approximations and wraps round to them: with 3 of them among 5 in
    // all, the order would be 3, 4, 0, 1, 2.
    const int a = (k + kDialogApproximationCount) % kApproximationCount;
    SetColour(cr, RuleColour(a));
    // Dashed goes first, so that the solid curve covers it where the two coincide.
    for (bool dashed : {true, false}) {
      const ErrorCurve& curve = dashed ? series.drawn[a] : series.ideal[a];
      SetDash(cr, dashed);
      DrawCurve(cr, volume, curve.volume);
      DrawCurve(cr, area, curve.area);
    }
  }
  // The first row lies at 460 - 28 - 20 = 412 and a second at 432, both below the panels, which
  // end at 350.
  DrawLegend(cr, series, kHeight - 28.0 - kLegendRowHeight);
}

// Cairo hands over the document piece by piece, so each call appends; the closure is the caller's
// string, which has to outlive the surface's writing.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo's RGB24 pixels are native-endian 32-bit words 0x00RRGGBB, rows `stride` bytes apart.
PlotPixels PixelsOf(cairo_surface_t* surface) {
  // Drawing still pending must reach the image's memory before it is read directly.
  cairo_surface_flush(surface);
  PlotPixels result;
  result.width = cairo_image_surface_get_width(surface);
  result.height = cairo_image_surface_get_height(surface);
  const auto width = static_cast<std::size_t>(result.width);
  const auto height = static_cast<std::size_t>(result.height);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  result.rgb.resize(width * height * 3);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t pixel;
      // The word is read whole and taken apart by shifts, so the colours come out right in either
      // byte order; the casts drop the unused top byte.
      std::memcpy(&pixel, pixels + y * stride + 4 * x, 4);
      // The output rows are packed without padding: in a picture 960 wide, the pixel at x = 2, y =
      // 1 starts at byte (960 + 2) * 3 = 2886.
      std::uint8_t* out = &result.rgb[(y * width + x) * 3];
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
    }
  }
  return result;
}

// Draws into the surface and answers cairo's status, the surface's own included.
cairo_status_t Render(const ConvergenceSeries& series, cairo_surface_t* surface) {
  ReleaseCairoFontsAtExit();
  cairo_t* cr = cairo_create(surface);
  Draw(cr, series);
  // A cairo context keeps its first error and ignores later drawing, so one check after all of it
  // is enough. It has to be read before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  return status != CAIRO_STATUS_SUCCESS ? status : cairo_surface_status(surface);
}

std::string Problem(cairo_status_t status) {
  return std::string("cannot draw the plot: ") + cairo_status_to_string(status);
}

}  // namespace

ErrorAxis ErrorAxisOf(const ConvergenceSeries& series) {
  // These starting values let the first positive finite error replace both.
  double smallest = std::numeric_limits<double>::infinity();
  double largest = 0.0;
  ErrorAxis axis;
  const auto take = [&](const ErrorCurve& curve) {
    for (int i = 0; i < kPlotCylinders; ++i) {
      for (double error : {curve.volume[i], curve.area[i]}) {
        // Zeros only ask for the floor and do not stretch the decades; NaN and infinity pass both
        // tests and are ignored.
        if (error == 0.0) {
          axis.exactFloor = true;
        } else if (std::isfinite(error)) {
          smallest = std::min(smallest, error);
          largest = std::max(largest, error);
        }
      }
    }
  };
  for (int a = 0; a < kApproximationCount; ++a) {
    take(series.ideal[a]);
    take(series.drawn[a]);
  }
  // With no positive error at all, both become 1, which ends as the decades 0 to 1.
  if (!(largest > 0.0)) {
    smallest = largest = 1.0;
  }
  // Errors from 0.0003 to 0.02 have logarithms of about -3.5 and -1.7, giving the decades -4 to
  // -1.
  axis.lowDecade = static_cast<int>(std::floor(std::log10(smallest)));
  axis.highDecade = static_cast<int>(std::ceil(std::log10(largest)));
  // Happens when every positive error is the same exact power of ten; a span of 0 would make
  // Panel::Y divide by 0 when there is no floor.
  if (axis.highDecade <= axis.lowDecade) {
    axis.highDecade = axis.lowDecade + 1;
  }
  return axis;
}

bool PlotFormatOf(const std::string& path, PlotFormat* format) {
  // The last dot counts, so "plot.v2.SVG" is an SVG. Where the answer is false, *format is left as
  // it was.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) {
    return false;
  }
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) {
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (extension == "svg") {
    *format = PlotFormat::Svg;
    return true;
  }
  if (extension == "png") {
    *format = PlotFormat::Png;
    return true;
  }
  return false;
}

bool DrawConvergenceSvg(const ConvergenceSeries& series, std::string* svg, std::string* error) {
  svg->clear();
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(AppendToString, svg, kWidth, kHeight);
  cairo_status_t status = Render(series, surface);
  // Finishing makes cairo write out the rest of the document through AppendToString, which can
  // still fail, so the status is asked again afterwards.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) {
    status = cairo_surface_status(surface);
  }
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    // Part of the document may already have been appended; the caller gets an empty string
    // instead.
    svg->clear();
    *error = Problem(status);
    return false;
  }
  return true;
}

bool DrawConvergencePixels(const ConvergenceSeries& series, PlotPixels* pixels,
                           std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), static_cast<int>(kHeight));
  const cairo_status_t status = Render(series, surface);
  // The pixels belong to the surface and are copied before it is destroyed. On failure *pixels
  // keeps its earlier contents.
  if (status == CAIRO_STATUS_SUCCESS) {
    *pixels = PixelsOf(surface);
  }
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = Problem(status);
    return false;
  }
  return true;
}

}  // namespace drawing
