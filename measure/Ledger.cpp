#include "measure/Ledger.h"

#include <cstdio>
#include <numbers>

#include "files/PendingFile.h"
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
    const double h = piece.x1 - piece.x0;
    const double term = std::numbers::pi * h *
                        (piece.r0 * piece.r0 + piece.r0 * piece.r1 + piece.r1 * piece.r1) / 3.0;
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

std::string LedgerCsv(const Ledger& ledger) {
  std::string csv = "cylinder,x0,x1,radius rule,radius at x0,radius at x1,volume term,running volume\n";
  const std::string rule = RadiusRule(ledger.approximation);
  for (const LedgerRow& row : ledger.rows) {
    csv += std::to_string(row.cylinder) + "," + Number(row.x0) + "," + Number(row.x1) + "," +
           rule + "," + Number(row.r0) + "," + Number(row.r1) + "," + Number(row.volumeTerm) +
           "," + Number(row.runningVolume) + "\n";
  }
  csv += "total,,,,,,," + Number(ledger.totalVolume) + "\n";
  csv += "exact,,,,,,," + Number(ledger.exactVolume) + "\n";
  return csv;
}

bool WriteLedgerCsv(const Ledger& ledger, const std::string& path, std::string* error) {
  PendingFile file(path);
  if (!file.Open(error)) {
    return false;
  }
  const std::string csv = LedgerCsv(ledger);
  std::fwrite(csv.data(), 1, csv.size(), file.File());
  return file.Finish(error) && file.Commit(error);
}

}  // namespace measure
