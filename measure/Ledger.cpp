#include "measure/Ledger.h"

#include <charconv>
#include <cstdio>

#include "measure/Approximations.h"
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
  ledger.exactVolume = table.exact.volume;
  double running = 0.0;
  for (int i = 0; i < cylinders; ++i) {
    const ApproximationPiece& piece = pieces[i];
    const double term = PieceVolume(piece);
    running += term;
    ledger.rows.push_back({i + 1, piece.x0, piece.x1, piece.r0, piece.r1, term, running});
  }
  ledger.totalVolume = running;
  return ledger;
}

const char* RadiusRule(std::int16_t approximation) {
  switch (approximation) {
    case kFrustumsApproximation:
      return "frustum from |f(x0)| to |f(x1)|";
    case kCenteredApproximation:
      return "mean of |f(x0)| and |f(x1)|";
    default:
      return "smaller of |f(x0)| and |f(x1)|";
  }
}

std::vector<std::vector<std::string>> LedgerRows(const Ledger& ledger) {
  // The state comes first as a small table of its own: a header row, its values and a blank
  // line, then the ledger with its header. Every row is plain CSV, with no comment lines that
  // a spreadsheet or a CSV reader would take as data or refuse.
  std::vector<std::vector<std::string>> rows = {
      {"profile", "approximation", "cylinders", "sectors"},
      {ledger.profile, ApproximationName(ledger.approximation), std::to_string(ledger.cylinders),
       std::to_string(ledger.sectors)},
      {},
      {"cylinder", "x0", "x1", "radius rule", "radius at x0", "radius at x1", "volume term",
       "running volume"}};
  const std::string rule = RadiusRule(ledger.approximation);
  for (const LedgerRow& row : ledger.rows) {
    rows.push_back({std::to_string(row.cylinder), Number(row.x0), Number(row.x1), rule,
                    Number(row.r0), Number(row.r1), Number(row.volumeTerm),
                    Number(row.runningVolume)});
  }
  rows.push_back({"total", "", "", "", "", "", "", Number(ledger.totalVolume)});
  rows.push_back({"exact", "", "", "", "", "", "", Number(ledger.exactVolume)});
  return rows;
}

}  // namespace measure
