#include "measure/Ledger.h"

#include <charconv>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "files/PendingFile.h"
#include "model/Pieces.h"

namespace measure {
namespace {

// The shortest text that reads back as the same double: 0.96, not 0.95999999999999996.
std::string Number(double value) {
  char text[40];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// A field as CSV quotes it where it must: a typed profile may hold commas ("min(x, 0.5)").
std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c == '"' ? "\"\"" : std::string(1, c);
  }
  return quoted + "\"";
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
  // The state comes first as a small table of its own: a header row, its values and a blank
  // line, then the ledger with its header. Every row is plain CSV, with no comment lines that
  // a spreadsheet or a CSV reader would take as data or refuse.
  std::string csv = "profile,approximation,cylinders,sectors\n" + Field(ledger.profile) + "," +
                    ApproximationName(ledger.approximation) + "," +
                    std::to_string(ledger.cylinders) + "," + std::to_string(ledger.sectors) +
                    "\n\n";
  csv += "cylinder,x0,x1,radius rule,radius at x0,radius at x1,volume term,running volume\n";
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
