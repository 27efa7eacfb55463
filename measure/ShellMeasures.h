// The measures of the region revolved about the y axis by shells (model/Shells.h), in the
// problem's units: the exact volume V = 2 pi * integral of |x| (|f| - g) over [a, b], the exact
// solid's surface, and for every approximation its shells' volume, error and bound, the lateral
// areas of their outer and inner walls, and the same for the drawn solid, whose sections are the
// mesh's polygons of `sectors` corners. The Measures window, lathora-measure and the ledger
// export show them about that axis.
#pragma once

#include <string>
#include <vector>

#include "measure/Approximations.h"
#include "measure/CurveSurface.h"
#include "measure/TableColumns.h"
#include "model/Shells.h"
#include "settings/ViewSettings.h"

namespace measure {

struct ShellExact {
  double volume = 0.0;
  // The closed surface: the surfaces swept by f and by g (the base when there is no g), the
  // outer wall at x = b and the inner wall at x = a.
  double surface = 0.0;
  // The curved surfaces alone, the surface of revolution a book asks for: the one f sweeps
  // about the y axis, 2 pi * integral of |x| sqrt(1 + f'^2) dx, and g's when there is one.
  double curvedSurface = 0.0;
  // false where the quadrature stayed above what is shown as exact.
  bool volumeReached = true;
  bool surfaceReached = true;
  // The surface each curve sweeps on its own (g's only where there is one), and whether each is
  // certified to its digits (measure/CurveSurface.h).
  double outerCurveSurface = 0.0;
  double innerCurveSurface = 0.0;
  bool outerCurveCertified = false;
  bool innerCurveCertified = false;
};

struct ShellBoundary {
  double sides = 0.0;
  double steps = 0.0;
  double area = 0.0;
};

struct ShellRuleMeasures {
  std::int16_t approximation = 0;
  double volume = 0.0;
  double outerWallArea = 0.0;  // the walls at the shells' larger radii
  double innerWallArea = 0.0;  // and at their smaller ones
  double drawnVolume = 0.0;
  double drawnOuterWallArea = 0.0;
  double drawnInnerWallArea = 0.0;
  // The book's sum of the rule (settings/ApproximationRules.h's bookSumName), 2 pi |x| h(x) dx
  // at the rule's point of each slice, the trapezoid of its ends for a sloped top, beside the
  // volume of the shells drawn; the rules of one height over a slice take its middle, where the
  // book's term is the shell's own volume.
  double bookVolume = 0.0;
  // The boundary of the solid the shells make, as the mesh builds it: its tops (and a sloped
  // bottom over g), which stand for the curved surfaces; the upright steps between neighbouring
  // shells; and the whole boundary, the base and the two end walls included. With circular
  // sections and as drawn.
  ShellBoundary boundary;
  ShellBoundary drawnBoundary;
  Bound volumeBound = Bound::Neither;
  Bound drawnVolumeBound = Bound::Neither;  // of the shells as drawn, their sections polygons
};

struct ShellTable {
  std::int16_t profile = 0;        // the region's, for the lines that write its curves
  std::int16_t approximation = 0;  // the one the viewer shows
  int shells = 0;
  // The shells measured, from the axis outward: all of them, or while the growth runs the ones
  // it has added (model/Shells.h, CurrentShellCounts).
  int shown = 0;
  int sectors = 0;
  ShellExact exact;
  // The exact volume as a book prints it, where it is proved (measure/NamedVolume.h).
  std::string exactVolumeName;
  // The surfaces the region's curves sweep about the axis (measure/CurveSurface.h).
  std::vector<CurveSurface> curveSurfaces;
  ShellRuleMeasures rows[kApproximationCount];
};

// The exact measures of the current region about the y axis.
ShellExact CurrentShellExact();
// One approximation at `count` shells (1..99) and `sectors` (3..99) for the current region, its
// first `shown` shells (all of them without it).
ShellRuleMeasures MeasureShellRule(std::int16_t approximation, int count, int sectors,
                                   int shown = 0);
// The shells' table of a state about the y axis: its approximation, its shells (CurrentShellCounts
// of the state) and sectors. The viewer's settings are not changed.
ShellTable MeasureShells(const ViewSettings& state);
// MeasureShells of viewSettings.
ShellTable MeasureCurrentShells();

// The table as text for a terminal, as FormatTable writes the one about the x axis.
std::string FormatShellTable(const ShellTable& table);

// The text of one cell of the Measures window's grid about the y axis: the volume with its error
// and bound in every row; as the sides the shells' tops against the exact curved surfaces, as
// the steps the upright faces between shells, and as the area the whole boundary against the
// exact solid's, with their errors and the area's bound.
std::string ShellCellText(const ShellTable& table, TableRow row, int approximation, int column);

// The state line of the Measures window about the y axis.
std::string ShellStateText(const ShellTable& table, const std::string& region);

// The caption under the picture about the y axis: the region, the approximation, the shells and
// the volume against the exact one.
std::string ShellCaptionText(const ShellTable& table, const std::string& region);

// The value of the book's sum that the approximation shown stands for, as the table writes it
// ("2.83842"): the sum line (measure/IntegralText.h) names it beside the shells' own.
std::string BookSumDecimal(const ShellTable& table);

// How the approximation finds a shell's height, in words.
const char* HeightRule(std::int16_t approximation);

// The state, then one row per shell measured of the table's approximation from the axis outward
// (interval, radii, height rule, height, volume term, running sum, the book's term), then the
// totals and the exact volume, then the surfaces of the shells' solid and of the exact one (the
// curved surface, the steps, the whole boundary), each a row of cells of text for a CSV file.
std::vector<std::vector<std::string>> ShellLedgerRows(const ShellTable& table,
                                                      const std::string& region);

}  // namespace measure
