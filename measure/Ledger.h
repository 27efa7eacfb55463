// The ledger of one approximation's volume: one row per cylinder with its interval along the
// axis, the rule that gave its radii, the radii, the volume it adds and the running sum; then
// the total and the exact value. Its rows of text are written as CSV (export/CsvFile) after the
// state it measures, every number as the shortest text that reads back as the very double.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "measure/Table.h"

namespace measure {

struct LedgerRow {
  int cylinder = 0;  // 1 .. cylinders, from x = -1
  double x0 = 0.0;
  double x1 = 0.0;
  double r0 = 0.0;  // radius at x0
  double r1 = 0.0;  // radius at x1; equal to r0 for cylinders
  double q0 = 0.0;  // a washer's hole: its radius at x0 and at x1 (0 for disks)
  double q1 = 0.0;
  double volumeTerm = 0.0;
  double runningVolume = 0.0;
  // The area the cylinder adds: its sides (and a washer's inner wall), and the flat rings of the
  // step to the next cylinder, the hole's with it (0 after the last); and the running sum.
  double sideAreaTerm = 0.0;
  double stepAreaTerm = 0.0;
  double runningArea = 0.0;
};

struct Ledger {
  // The state measured: the profile as the table names it (a typed one as typed), the
  // approximation, the cylinders and the sectors.
  std::string profile;
  std::int16_t approximation = 0;
  int cylinders = 0;
  int sectors = 0;
  bool washers = false;  // the rows have hole radii, and the table their columns
  std::vector<LedgerRow> rows;
  double totalVolume = 0.0;  // the running sum after the last row
  double exactVolume = 0.0;
  std::string exactVolumeName;  // "8 pi", where it is proved
  double totalArea = 0.0;  // the running area after the last row: the table's area
  double exactArea = 0.0;  // the exact side area, both walls'
  bool exactVolumeReached = true;  // as the table's, false where only near
  bool exactAreaReached = true;
  std::vector<CurveSurface> curveSurfaces;  // the table's, for the rows that close the ledger
};

// The name of the ledger's last row, which holds the exact volume as a book prints it, where it
// has such a name.
inline constexpr const char* kExactNameRow = "exact in closed form";

// The ledger of the table's state: its approximation at its cylinders, for the profile Profile
// evaluates now (the table's), with the table's exact volume.
Ledger BuildLedger(const MeasureTable& table);

// The shortest text that reads back as the same double, as the ledger writes every number.
std::string LedgerNumber(double value);

// How the approximation finds a cylinder's radius or radii, in words; for washers the rule of
// the hole too.
std::string RadiusRule(std::int16_t approximation, bool washers);

// The state (a header row, its values, a blank row), the ledger's header row, one row per
// cylinder, then the total and the exact volume (and its name, where it has one), each a row of
// cells of text. A washer's rows
// have the hole's radii after the outer ones.
std::vector<std::vector<std::string>> LedgerRows(const Ledger& ledger);

}  // namespace measure
