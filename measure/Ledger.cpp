#include "measure/Ledger.h"

#include <cstdio>

#include "measure/Approximations.h"
#include "model/Pieces.h"

namespace measure {
namespace {

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

Ledger BuildLedger(std::int16_t approximation, int cylinders, double exactVolume) {
  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(approximation, cylinders, pieces);
  Ledger ledger;
  ledger.approximation = approximation;
  ledger.exactVolume = exactVolume;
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
  std::vector<std::vector<std::string>> rows = {{"cylinder", "x0", "x1", "radius rule",
                                                 "radius at x0", "radius at x1", "volume term",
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
