/*
 * Pairs the wall areas it is handed with the typed region's curves and axis, then words the pairs
 * for a terminal, a window line or a ledger. Only the naming step reads the current profile; the
 * formatters work from the list alone. An empty list gives empty text or no rows in each of them.
 */
#include "measure/CurveSurface.h"

#include "measure/Ledger.h"
#include "measure/Table.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace measure {

std::vector<CurveSurface> NameCurveSurfaces(double outerArea, bool outerCertified,
                                            double innerArea, bool innerCertified) {
  // The null test has to stay ahead of Scale(), which is called through the pointer.
  const TypedProfile* typed = CurrentTypedProfile();
  // A region scaled to fit is measured in the picture's units, not its curves' as typed.
  if (viewSettings.profile != kTypedProfile || typed == nullptr || typed->Scale() != 1.0) {
    return {};
  }
  // A curve in y is x = f(y); the axis is the one the person named, or the line.
  const std::string lead = typed->Variable() == 'y' ? "x = " : "y = ";
  // A typed line takes precedence over the named axis, and whatever is not kX reads as the y axis.
  const std::string axis = !typed->AxisLine().empty() ? "the line " + typed->AxisLine()
                           : typed->NamedAxis() == RevolutionAxis::kX ? "the x axis"
                                                                      : "the y axis";
  std::vector<CurveSurface> surfaces{
      {lead + typed->OuterRadiusCurve(), axis, outerArea, outerCertified}};
  // Without an inner curve's text, innerArea and its certificate are dropped.
  if (!typed->InnerRadiusCurve().empty()) {
    surfaces.push_back({lead + typed->InnerRadiusCurve(), axis, innerArea, innerCertified});
  }
  return surfaces;
}

std::string CurveSurfaceText(const CurveSurface& surface) {
  return "surface of " + surface.curve + " about " + surface.axis + ": " +
         (surface.certified ? "" : "~") + FormatValue(surface.area);
}

std::string CurveSurfaceLines(const std::vector<CurveSurface>& surfaces) {
  std::string lines;
  for (const CurveSurface& surface : surfaces) {
    lines += CurveSurfaceText(surface) + "\n";
  }
  return lines;
}

// The axis is written for the first surface only, which relies on all of them sharing one, as
// NameCurveSurfaces makes them.
std::string CurveSurfacesInOneLine(const std::vector<CurveSurface>& surfaces) {
  std::string line;
  for (const CurveSurface& surface : surfaces) {
    const std::string value = (surface.certified ? "" : "~") + FormatValue(surface.area);
    line += line.empty() ? "Surface of " + surface.curve + " about " + surface.axis + ": " + value
                         : "; of " + surface.curve + ": " + value;
  }
  return line;
}

// Returning early keeps the blank row and the header from standing alone. The value carries no "~"
// here, since the last column says whether it is near.
std::vector<std::vector<std::string>> CurveSurfaceRows(const std::vector<CurveSurface>& surfaces) {
  if (surfaces.empty()) {
    return {};
  }
  std::vector<std::vector<std::string>> rows = {
      {}, {"surface of revolution", "about", "exact", "exact to its digits"}};
  for (const CurveSurface& surface : surfaces) {
    rows.push_back({surface.curve, surface.axis, LedgerNumber(surface.area),
                    surface.certified ? "yes" : "near"});
  }
  return rows;
}

}  // namespace measure
