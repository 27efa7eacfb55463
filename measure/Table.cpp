/*
 * Measures a view's settings into a MeasureTable and turns that table into text. MeasureState
 * fills the table while a ScopedState holds the given settings; CellText then reads single cells
 * from the finished table, and FormatTable lays them out in rows through AppendRow. Numbers end in
 * Significant, which rounds decimal digits, after FormatValue or FormatErrorPercent has dealt with
 * the values that have no digits to show. FormatTable also asks for the current typed profile, so
 * a typed region's table should be formatted while that region is still the current one.
 */
#include "measure/Table.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "measure/CertifiedExact.h"
#include "measure/IntegralText.h"
#include "measure/NamedVolume.h"
#include "model/Profiles.h"
#include "model/ScopedState.h"
#include "model/TypedProfile.h"
#include "settings/PieceCounts.h"
#include "settings/ViewSettings.h"
#include "text/DecimalText.h"

namespace measure {
namespace {

constexpr int kErrorDigits = 4;
// Errors from 1e-3 per cent up to 10^kErrorDigits are written out; others in scientific form.
constexpr int kLowestFixedExponent = -3;

// The widths of the text table: the row names, then each column's, wide enough for its title.
constexpr int kNameWidth = 10;
// In the order of TableColumn. Each width leaves out the blank that AppendRow and the header put
// before the cell, and it is a minimum: a longer text is not cut but pushes the rest of its row to
// the right.
constexpr int kColumnWidths[kTableColumns] = {9, 10, 10, 9, 10, 9, 9, 10, 10};

// |value| (finite, not 0) to `digits` significant digits. The rounding starts from the shortest
// decimal text that reads back as the same double, the digits a person sees, and takes halves
// away from zero as done by hand: 15.625 becomes 15.63, where printf would round the binary
// value half to even.
std::string Significant(double value, int digits) {
  // The sign is dropped here, so callers write it in front themselves.
  const std::string scientific = text::ShortestScientific(std::fabs(value));
  const std::string_view shortest = scientific;
  const std::size_t e = shortest.find('e');
  std::string mantissa;
  // The digits without their point; the first stands for 10^exponent. 15.625 gives "15625" with
  // exponent 1.
  for (const char c : shortest.substr(0, e)) {
    if (c != '.') {
      mantissa += c;
    }
  }
  int exponent = 0;
  const std::string_view exponentText = shortest.substr(e + 1);
  // std::from_chars reads a minus but refuses a leading plus, so the plus is stepped over.
  std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);
  const auto count = static_cast<std::size_t>(digits);
  // The first digit dropped decides alone, since a half goes up whatever follows it. To 4 digits
  // "15625" loses its last 5 and becomes "1563", so 15.63.
  if (mantissa.size() > count) {
    const bool up = mantissa[count] >= '5';
    mantissa.resize(count);
    std::size_t i = count;
    // The carry runs left through the nines, turning each into 0, until a digit can take it.
    while (up && i > 0 && mantissa[i - 1] == '9') {
      mantissa[--i] = '0';
    }
    if (up && i > 0) {
      ++mantissa[i - 1];
    } else if (up) {
      // Every digit kept was a 9: 9.9996 to 4 digits leaves "0000", which becomes "1000" with the
      // exponent one higher, so 10.00.
      mantissa.insert(mantissa.begin(), '1');
      mantissa.pop_back();
      ++exponent;
    }
  }
  // Short texts are filled up so that the number of digits shown is constant: 0.5 to 4 digits is
  // 0.5000.
  mantissa.resize(count, '0');

  // Tested after the rounding, which may have raised the exponent: 9999.96 to 4 digits is 1.000e4,
  // not 10000.
  if (exponent < kLowestFixedExponent || exponent >= digits) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "e%d", exponent);
    return mantissa.substr(0, 1) + "." + mantissa.substr(1) + suffix;
  }
  if (exponent < 0) {
    // Exponent -1 needs no zero after the point and -3 needs two: "1234" becomes 0.001234.
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  const auto point = static_cast<std::size_t>(exponent) + 1;
  // With exponent digits - 1 the digits end at the units, and no point is written: 1234, not
  // "1234.".
  return point < mantissa.size() ? mantissa.substr(0, point) + "." + mantissa.substr(point)
                                 : mantissa;
}

// The cells of a row of an approximation's solid, of the volume's bound given.
std::string SolidCell(const SolidMeasures& solid, Bound volumeBound, const ExactMeasures& exact,
                      int column) {
  // Against an exact value that is only near, an error is only near too.
  const auto error = [](double value, double exactValue, bool reached) {
    // The mark goes before "exact" too, giving "~exact", but not before "-", which holds no number
    // to qualify.
    const std::string text = FormatErrorPercent(value, exactValue);
    return reached || text == "-" ? text : "~" + text;
  };
  switch (column) {
    case kVolumeColumn:
      return FormatValue(solid.volume);
    case kVolumeErrorColumn:
      return error(solid.volume, exact.volume, exact.volumeReached);
    case kVolumeBoundColumn:
      return BoundName(volumeBound);
    case kSidesColumn:
      return FormatValue(solid.sideArea);
    case kSidesErrorColumn:
      return error(solid.sideArea, exact.sideArea, exact.sideAreaReached);
    case kStepsColumn:
      return FormatValue(solid.stepArea);
    case kAreaColumn:
      return FormatValue(solid.Area());
    case kAreaErrorColumn:
      // The whole area, steps included, is held against the exact side area, the same value the
      // sides are compared with.
      return error(solid.Area(), exact.sideArea, exact.sideAreaReached);
    case kAreaBoundColumn:
      // Without an exact area there is nothing to compare with, so NaN is answered before
      // AreaBound is asked.
      return std::isnan(exact.sideArea) ? "-" : BoundName(AreaBound(solid.Area(), exact.sideArea));
    default:
      return "";
  }
}

// For the exact row CellText does not look at `approximation`, and any number will do.
void AppendRow(std::string* out, const char* name, const MeasureTable& table, TableRow row,
               int approximation) {
  char cell[64];
  std::snprintf(cell, sizeof cell, "%-*s", kNameWidth, name);
  std::string line = cell;
  for (int c = 0; c < kTableColumns; ++c) {
    std::snprintf(cell, sizeof cell, " %*s", kColumnWidths[c],
                  CellText(table, row, approximation, c).c_str());
    line += cell;
  }
  // Rows without the last cells leave no blanks at their ends.
  line.erase(line.find_last_not_of(' ') + 1);
  *out += line + "\n";
}

}  // namespace

MeasureTable MeasureState(const ViewSettings& state) {
  // The profile's region and every rule's pieces are read through state.
  const ScopedState measured(state);
  // The measures below depend on `measured` being alive, so they must stay within this function's
  // scope.
  MeasureTable table;
  table.profile = state.profile;
  table.approximation = state.approximation;
  table.cylinders = state.cylinders;
  table.sectors = state.sectors;
  table.exact = ExactMeasuresOf(table.profile);
  table.exactVolumeName = NamedExactVolume(table.profile);
  if (table.profile == kTypedProfile) {
    const RegionMeasures walls = CurrentRegionMeasures();
    table.curveSurfaces = NameCurveSurfaces(walls.outerSideArea, walls.outerSideCertified,
                                            walls.innerSideArea, walls.innerSideCertified);
  }
  // The rows must be filled, and table.exact measured, before the loop below sets their bounds
  // against the exact volume.
  MeasureEveryApproximation(table.cylinders, table.sectors, table.rows);
  // The ideal and the drawn solid have volumes of their own, so each bound is reconciled with its
  // own solid's volume.
  for (ApproximationMeasures& row : table.rows) {
    row.volumeBound = ReconciledBound(row.volumeBound, row.ideal.volume, table.exact.volume);
    row.drawnVolumeBound =
        ReconciledBound(row.drawnVolumeBound, row.drawn.volume, table.exact.volume);
  }
  // Taken at the sectors asked for, even where a row is drawn with fewer; FormatTable names that
  // count beside the factor.
  table.sectionAreaFactor = SectionAreaFactor(table.sectors);
  return table;
}

MeasureTable MeasureCurrentState() {
  return MeasureState(viewSettings);
}

// The text brings its own line end, so that an empty answer adds no blank line where it is joined
// to others.
std::string CrossingsLine(std::int16_t profile) {
  const TypedProfile* typed = profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  return typed == nullptr || typed->Crossings().empty() ? "" : typed->Crossings() + "\n";
}

std::string NamedValue(const std::string& name, const std::string& decimal) {
  return name.empty() ? decimal : name + " = " + decimal;
}

std::string FormatValue(double value) {
  if (std::isnan(value)) {
    return "-";
  }
  // Catches -0.0 as well, which is shown without a sign. With NaN and the infinities also answered
  // here, Significant gets the finite, nonzero value it needs.
  if (value == 0.0) {
    return "0";
  }
  if (std::isinf(value)) {
    return value < 0.0 ? "-inf" : "inf";
  }
  return (value < 0.0 ? "-" : "") + Significant(value, kShownDigits);
}

std::string FormatErrorPercent(double value, double exact) {
  const double error = ErrorPercent(value, exact);
  if (!std::isfinite(error)) {
    return "-";
  }
  // Significant takes no 0, so a value equal to the exact one has to be answered here. Other
  // errors keep their sign: 12.345 is written "+12.35".
  if (WithinRounding(value, exact)) {
    return "exact";
  }
  return (error < 0.0 ? "-" : "+") + Significant(error, kErrorDigits);
}

std::string ErrorInWords(double value, double exact) {
  const std::string error = FormatErrorPercent(value, exact);
  // The two answers without a unit are recognised by their wording, so a change to the words in
  // FormatErrorPercent must be made here too.
  return error == "exact" || error == "-" ? error : error + " %";
}

std::string CellText(const MeasureTable& table, TableRow row, int approximation, int column) {
  if (!HasCell(row, column)) {
    return "";
  }
  if (row == TableRow::Exact) {
    // HasCell has left the volume, sides and area columns; the last two both show the exact side
    // area.
    const bool volume = column == kVolumeColumn;
    const std::string text = FormatValue(volume ? table.exact.volume : table.exact.sideArea);
    const bool reached = volume ? table.exact.volumeReached : table.exact.sideAreaReached;
    return reached || text == "-" ? text : "~" + text;
  }
  // Checked after the exact row has returned, as that row has no approximation. The assert is gone
  // in builds with NDEBUG, so callers must keep to the range themselves.
  assert(approximation >= 0 && approximation < kApproximationCount &&
         "CellText: approximation out of range");
  const ApproximationMeasures& measures = table.rows[approximation];
  const bool ideal = row == TableRow::Ideal;
  return SolidCell(ideal ? measures.ideal : measures.drawn,
                   ideal ? measures.volumeBound : measures.drawnVolumeBound, table.exact, column);
}

int FewestDrawnSectors(const MeasureTable& table) {
  // Starting from the count asked for keeps the answer from ever exceeding it.
  int fewest = table.sectors;
  for (const ApproximationMeasures& row : table.rows) {
    fewest = std::min(fewest, row.sectors);
  }
  return fewest;
}

std::string FormatTable(const MeasureTable& table) {
  // Built as a string: a typed profile's label alone may hold 200 characters.
  std::string out = ProfileLabel(table.profile) + "; " + ApproximationName(table.approximation) +
                    ", " + PieceCounts(table.cylinders, table.sectors) + "\n" +
                    CrossingsLine(table.profile);
  if (!table.exactVolumeName.empty()) {
    out += "the exact volume: " +
           NamedValue(table.exactVolumeName, CellText(table, TableRow::Exact, 0, kVolumeColumn)) +
           "\n";
  }
  out += CurveSurfaceLines(table.curveSurfaces) + "\n";
  char line[256];
  // Blanks as wide as the row names, so that the titles stand over their cells.
  std::string header(kNameWidth, ' ');
  for (int c = 0; c < kTableColumns; ++c) {
    std::snprintf(line, sizeof line, " %*s", kColumnWidths[c], kColumnTitles[c]);
    header += line;
  }
  out += header + "\n";
  AppendRow(&out, "exact", table, TableRow::Exact, 0);
  for (int a = 0; a < kApproximationCount; ++a) {
    AppendRow(&out, ApproximationName(static_cast<std::int16_t>(a)), table, TableRow::Ideal, a);
  }
  const int fewest = FewestDrawnSectors(table);
  if (fewest < table.sectors) {
    std::snprintf(line, sizeof line,
                  "\nas drawn, sections of %d corners, %d where the washer's mesh holds no more "
                  "(volume factor %.6f at %d):\n",
                  table.sectors, fewest, table.sectionAreaFactor, table.sectors);
  } else {
    std::snprintf(line, sizeof line,
                  "\nas drawn, sections of %d corners (volume factor %.6f):\n", table.sectors,
                  table.sectionAreaFactor);
  }
  out += line;
  for (int a = 0; a < kApproximationCount; ++a) {
    AppendRow(&out, ApproximationName(static_cast<std::int16_t>(a)), table, TableRow::Drawn, a);
  }
  out += "\nsides: frustum or cylinder sides; steps: flat rings between cylinders; area: both,\n"
         "without the end discs. Errors in per cent of the exact volume and side area.\n"
         "Volume bound: the solid lies inside the exact one (lower), outside it (upper), on both\n"
         "sides (neither) or on it (coincides); area bound: the area against the exact one.\n";
  // One note serves both values; the "~" in the cells shows which of them is meant.
  if (!table.exact.volumeReached || !table.exact.sideAreaReached) {
    out += "~: the quadrature did not reach its tolerance; the exact value is near, not exact.\n";
  }
  // The volumes are handed over as the cells' own text, so the block gets the same digits and "~"
  // as the table. The shown approximation picks the ideal row, so it must be a valid row number.
  out += IntegralBlock(table.profile, table.approximation, table.cylinders, table.exactVolumeName,
                       CellText(table, TableRow::Exact, 0, kVolumeColumn),
                       CellText(table, TableRow::Ideal, table.approximation, kVolumeColumn));
  return out;
}

}  // namespace measure
