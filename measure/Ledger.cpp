#include "measure/Ledger.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "measure/Approximations.h"
#include "model/CurrentRegion.h"
#include "model/Pieces.h"
#include "model/Profiles.h"
#include "text/DecimalText.h"

namespace measure {
namespace {

// The shortest text that reads back as the same double: 0.96, not 0.95999999999999996.
std::string Number(double value) {
  return text::ShortestText(value);
}

}  // namespace

std::string LedgerNumber(double value) {
  return Number(value);
}

Ledger BuildLedger(const MeasureTable& table) {
  const std::int16_t approximation = table.approximation;
  const int cylinders = table.cylinders;
  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(approximation, cylinders, pieces);
  Ledger ledger;
  ledger.profile = ProfileLabel(table.profile);
  ledger.approximation = approximation;
  ledger.cylinders = cylinders;
  ledger.sectors = table.sectors;
  ledger.washers = HasInnerCurve();
  ledger.exactVolume = table.exact.volume;
  ledger.exactVolumeName = table.exactVolumeName;
  double running = 0.0;
  for (int i = 0; i < cylinders; ++i) {
    const ApproximationPiece& piece = pieces[i];
    const double term = PieceVolume(piece);
    running += term;
    ledger.rows.push_back(
        {i + 1, piece.x0, piece.x1, piece.r0, piece.r1, piece.q0, piece.q1, term, running});
  }
  ledger.totalVolume = running;
  return ledger;
}

std::string RadiusRule(std::int16_t approximation, bool washers) {
  const ApproximationRule& rule = RuleOf(approximation);
  return washers ? rule.washerRadiusWords : rule.radiusWords;
}

std::vector<std::vector<std::string>> LedgerRows(const Ledger& ledger) {
  // The state comes first as a small table of its own: a header row, its values and a blank
  // line, then the ledger with its header. Every row is plain CSV, with no comment lines that
  // a spreadsheet or a CSV reader would take as data or refuse.
  std::vector<std::vector<std::string>> rows = {
      {"profile", "approximation", "cylinders", "sectors"},
      {ledger.profile, ApproximationName(ledger.approximation), std::to_string(ledger.cylinders),
       std::to_string(ledger.sectors)},
      {}};
  std::vector<std::string> header = {"cylinder", "x0", "x1", "radius rule", "radius at x0",
                                     "radius at x1"};
  if (ledger.washers) {
    header.insert(header.end(), {"hole radius at x0", "hole radius at x1"});
  }
  header.insert(header.end(), {"volume term", "running volume"});
  rows.push_back(header);
  const std::string rule = RadiusRule(ledger.approximation, ledger.washers);
  for (const LedgerRow& row : ledger.rows) {
    std::vector<std::string> cells = {std::to_string(row.cylinder), Number(row.x0),
                                      Number(row.x1), rule, Number(row.r0), Number(row.r1)};
    if (ledger.washers) {
      cells.insert(cells.end(), {Number(row.q0), Number(row.q1)});
    }
    cells.insert(cells.end(), {Number(row.volumeTerm), Number(row.runningVolume)});
    rows.push_back(cells);
  }
  // The totals stand in the last column, under the running volume.
  for (const auto& [name, value] : {std::pair{"total", ledger.totalVolume},
                                    std::pair{"exact", ledger.exactVolume}}) {
    std::vector<std::string> cells(header.size(), "");
    cells.front() = name;
    cells.back() = Number(value);
    rows.push_back(cells);
  }
  if (!ledger.exactVolumeName.empty()) {
    std::vector<std::string> cells(header.size(), "");
    cells.front() = kExactNameRow;
    cells.back() = ledger.exactVolumeName;
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace measure
