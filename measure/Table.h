// The whole table of measures for the current state: the exact values of the profile and, for
// each approximation (the dialog's three and the named sums) at the current cylinders and
// sectors, the ideal and the drawn solid with their errors. The viewer's Measures window and lathora-measure show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "measure/Approximations.h"
#include "measure/CurveSurface.h"
#include "measure/Exact.h"
#include "measure/TableColumns.h"
#include "settings/ViewSettings.h"

namespace measure {

struct MeasureTable {
  std::int16_t profile = 0;
  std::int16_t approximation = 0;  // the one the viewer shows
  int cylinders = 0;
  int sectors = 0;
  ExactMeasures exact;
  // The exact volume as a book prints it ("8 pi"), where it is proved; empty otherwise
  // (measure/NamedVolume.h).
  std::string exactVolumeName;
  // For a typed region, the surfaces its curves sweep about the axis (measure/CurveSurface.h).
  std::vector<CurveSurface> curveSurfaces;
  ApproximationMeasures rows[kApproximationCount];  // in the order of their numbers
  double sectionAreaFactor = 0.0;
};

// The table of a state: its profile (or the region it selects), approximation, cylinders and
// sectors. The viewer's settings are not changed.
MeasureTable MeasureState(const ViewSettings& state);
// MeasureState of viewSettings.
MeasureTable MeasureCurrentState();

// The fewest corners of the drawn rows' sections: table.sectors, or fewer where a washer's mesh
// holds no more (model/Generate.h's SolidSectors).
int FewestDrawnSectors(const MeasureTable& table);

// The table as text for a terminal: one line of context, then the circular-section and the
// drawn rows under one header, every column with its unit.
std::string FormatTable(const MeasureTable& table);

// The text of one cell, as the window and the text table show it: of the exact row, or of the
// ideal or drawn row of approximation 0 .. kApproximationCount - 1; "" where the row has no
// such cell (HasCell). An exact value the quadrature could not bring to its tolerance is marked
// "~", and so is every error against it.
std::string CellText(const MeasureTable& table, TableRow row, int approximation, int column);

// The numbers as the window and the text table show them: values with 6 significant digits
// (measure/CertifiedExact.h's kShownDigits), written out from 0.001 to below 10^6 and in
// scientific form beyond, 0 as "0"; errors in
// per cent with a sign and 4 significant digits, halves rounded away from zero as written
// by hand, "exact" within rounding (WithinRounding), "-" for a value that is not a number and
// for an error without meaning (exact value 0 or not a number, an error beyond every double).
std::string FormatValue(double value);
// Where the curves of a region bounded by them cross, as a line of its own: "f and g cross at
// x = 0 and x = 1\n"; empty for every other profile.
std::string CrossingsLine(std::int16_t profile);
// An exact value's decimal text with its name before it where it has one: "8 pi = 25.13274".
std::string NamedValue(const std::string& name, const std::string& decimal);
std::string FormatErrorPercent(double value, double exact);
// The error as a line of prose writes it: "+0.5691 %", or the word alone, "exact", where the
// value is exact within rounding, and "-" where the error has no meaning.
std::string ErrorInWords(double value, double exact);

}  // namespace measure
