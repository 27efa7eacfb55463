// The surface of revolution a book asks for: the surface one curve of the region sweeps about
// the axis the book names, the x axis, the y axis, a line y = k or x = h, for curves in x or in y
// alike. It is 2 pi * integral of r sqrt(1 + f'^2), r the curve's distance from the axis (|f - k|
// about y = k, |x - h| about x = h), and the solid's walls are made of these surfaces: about
// the x axis its side area is the outer and the inner curve's, about the y axis its curved
// surface. Each is named with its curve and axis and certified to its digits as the volume is,
// or shown as near.
#pragma once

#include <string>
#include <vector>

namespace measure {

struct CurveSurface {
  std::string curve;  // as typed: "y = x^2", or "x = 4y - y^2" for curves in y
  std::string axis;   // "the x axis", "the y axis", "the line y = -1"
  double area = 0.0;
  bool certified = false;
};

// The surfaces of the current typed region's curves, the outer curve's first, from the areas
// of the walls their radii make (the outer and the inner one), with whether each is certified.
// Empty for a built-in profile and a region scaled to fit; one for a region without an inner
// curve.
std::vector<CurveSurface> NameCurveSurfaces(double outerArea, bool outerCertified,
                                            double innerArea, bool innerCertified);

// "surface of y = x^2 about the y axis: 36.1769", the value after "~" where not certified.
std::string CurveSurfaceText(const CurveSurface& surface);
// Every one, one to a line, for a terminal.
std::string CurveSurfaceLines(const std::vector<CurveSurface>& surfaces);
// Every one joined for a line of the Measures window: "Surface of y = x about the x axis:
// 4.44288; of y = x^2: 3.80973"; empty where there are none.
std::string CurveSurfacesInOneLine(const std::vector<CurveSurface>& surfaces);
// The small table that closes a ledger: a blank row, a header, and a row for each surface with
// its full-precision value and whether it is certified ("yes") or only near ("near"); nothing
// where there are none.
std::vector<std::vector<std::string>> CurveSurfaceRows(const std::vector<CurveSurface>& surfaces);

}  // namespace measure
