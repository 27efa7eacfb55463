// The ledger of one approximation's volume: one row per cylinder with its interval along the
// axis, the rule that gave its radii, the radii, the volume it adds and the running sum; then
// the total and the exact value. Its rows of text are written as CSV (export/CsvFile) with a
// header row, every number with 17 significant digits so that a spreadsheet reads back the very
// doubles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace measure {

struct LedgerRow {
  int cylinder = 0;  // 1 .. cylinders, from x = -1
  double x0 = 0.0;
  double x1 = 0.0;
  double r0 = 0.0;  // radius at x0
  double r1 = 0.0;  // radius at x1; equal to r0 for cylinders
  double volumeTerm = 0.0;
  double runningVolume = 0.0;
};

struct Ledger {
  std::int16_t approximation = 0;
  std::vector<LedgerRow> rows;
  double totalVolume = 0.0;  // the running sum after the last row
  double exactVolume = 0.0;
};

// The ledger of the approximation at `cylinders` for the profile Profile evaluates now, with the
// exact volume of that profile.
Ledger BuildLedger(std::int16_t approximation, int cylinders, double exactVolume);

// How the approximation finds a cylinder's radius or radii, in words.
const char* RadiusRule(std::int16_t approximation);

// The header row, one row per cylinder, then the total and the exact volume, each a row of
// cells of text.
std::vector<std::vector<std::string>> LedgerRows(const Ledger& ledger);

}  // namespace measure
