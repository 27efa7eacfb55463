#include "measure/Table.h"

#include <cmath>
#include <cstdio>

#include "model/Profiles.h"
#include "settings/ViewSettings.h"

namespace measure {
namespace {

std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void AppendRow(std::string* out, const std::string& name, const SolidMeasures& solid,
               const ExactMeasures& exact, const char* bound) {
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %10s %9s %10s %9s %10s %10s %9s  %s\n", name.c_str(),
                FormatValue(solid.volume).c_str(),
                FormatErrorPercent(solid.volume, exact.volume).c_str(),
                FormatValue(solid.sideArea).c_str(),
                FormatErrorPercent(solid.sideArea, exact.sideArea).c_str(),
                FormatValue(solid.stepArea).c_str(),
                FormatValue(solid.Area()).c_str(),
                FormatErrorPercent(solid.Area(), exact.sideArea).c_str(), bound);
  std::string row = line;
  // The drawn rows have no bound column: no blanks are left at their ends.
  while (row.size() > 1 && row[row.size() - 2] == ' ') {
    row.erase(row.size() - 2, 1);
  }
  *out += row;
}

}  // namespace

MeasureTable MeasureCurrentState() {
  MeasureTable table;
  table.profile = viewSettings.profile;
  table.approximation = viewSettings.approximation;
  table.cylinders = viewSettings.cylinders;
  table.sectors = viewSettings.sectors;
  table.exact = ExactMeasuresOf(table.profile);
  for (int a = 0; a < kApproximationCount; ++a) {
    table.rows[a] =
        MeasureApproximation(static_cast<std::int16_t>(a), table.cylinders, table.sectors);
  }
  table.sectionAreaFactor = SectionAreaFactor(table.sectors);
  return table;
}

std::string FormatValue(double value) {
  if (std::isnan(value)) {
    return "-";
  }
  return Printed("%.5f", value);
}

std::string FormatErrorPercent(double value, double exact) {
  const double error = ErrorPercent(value, exact);
  if (std::isnan(error)) {
    return "-";
  }
  return Printed("%+.4f", error);
}

std::string FormatTable(const MeasureTable& table) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%s; %s, %d cylinders, %d sectors\n\n",
                ProfileLabel(table.profile).c_str(), ApproximationName(table.approximation),
                table.cylinders, table.sectors);
  out += line;
  std::snprintf(line, sizeof line, "%-10s %10s %9s %10s %9s %10s %10s %9s  %s\n", "", "volume",
                "error %", "sides", "error %", "steps", "area", "error %", "bound");
  out += line;
  std::snprintf(line, sizeof line, "%-10s %10s %9s %10s %9s %10s %10s\n", "exact",
                FormatValue(table.exact.volume).c_str(), "",
                FormatValue(table.exact.sideArea).c_str(), "", "",
                FormatValue(table.exact.sideArea).c_str());
  out += line;
  for (const ApproximationMeasures& row : table.rows) {
    AppendRow(&out, ApproximationName(row.approximation), row.ideal, table.exact,
              BoundName(row.bound));
  }
  std::snprintf(line, sizeof line,
                "\nas drawn, sections of %d corners (volume factor %.6f):\n", table.sectors,
                table.sectionAreaFactor);
  out += line;
  for (const ApproximationMeasures& row : table.rows) {
    AppendRow(&out, ApproximationName(row.approximation), row.drawn, table.exact, "");
  }
  out += "\nsides: frustum or cylinder sides; steps: flat rings between cylinders; area: both,\n"
         "without the end discs. Errors in per cent of the exact volume and side area.\n";
  return out;
}

}  // namespace measure
