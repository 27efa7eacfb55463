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

// Gives other ledgers the number format of this one; the shell ledger writes its cells through it.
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
  ledger.exactArea = table.exact.sideArea;
  ledger.exactVolumeReached = table.exact.volumeReached;
  ledger.exactAreaReached = table.exact.sideAreaReached;
  ledger.curveSurfaces = table.curveSurfaces;
  double running = 0.0;
  double runningArea = 0.0;
  for (int i = 0; i < cylinders; ++i) {
    const ApproximationPiece& piece = pieces[i];
    const double term = PieceVolume(piece);
    running += term;
    const double h = piece.x1 - piece.x0;
    const double sides = IdealBandArea(piece.r0, piece.r1, h) + IdealBandArea(piece.q0, piece.q1, h);
    double steps = 0.0;
    if (i + 1 < cylinders) {
      const ApproximationPiece& next = pieces[i + 1];
      steps = IdealBandArea(piece.r1, next.r0, 0.0) + IdealBandArea(piece.q1, next.q0, 0.0);
    }
    runningArea += sides + steps;
    ledger.rows.push_back({i + 1, piece.x0, piece.x1, piece.r0, piece.r1, piece.q0, piece.q1,
                           term, running, sides, steps, runningArea});
  }
  ledger.totalVolume = running;
  ledger.totalArea = runningArea;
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
  const std::size_t volumeColumn = header.size() - 1;
  header.insert(header.end(), {"side area term", "step area term", "running area"});
  rows.push_back(header);
  const std::string rule = RadiusRule(ledger.approximation, ledger.washers);
  for (const LedgerRow& row : ledger.rows) {
    std::vector<std::string> cells = {std::to_string(row.cylinder), Number(row.x0),
                                      Number(row.x1), rule, Number(row.r0), Number(row.r1)};
    if (ledger.washers) {
      cells.insert(cells.end(), {Number(row.q0), Number(row.q1)});
    }
    cells.insert(cells.end(), {Number(row.volumeTerm), Number(row.runningVolume),
                               Number(row.sideAreaTerm), Number(row.stepAreaTerm),
                               Number(row.runningArea)});
    rows.push_back(cells);
  }
  // The totals stand under the running volume and the running area. An exact value only near
  // says so in a row of its own, so that every number cell still reads back as a number.
  std::vector<std::string> total(header.size(), "");
  total.front() = "total";
  total[volumeColumn] = Number(ledger.totalVolume);
  total.back() = Number(ledger.totalArea);
  rows.push_back(total);
  std::vector<std::string> exact(header.size(), "");
  exact.front() = "exact";
  exact[volumeColumn] = Number(ledger.exactVolume);
  exact.back() = Number(ledger.exactArea);
  rows.push_back(exact);
  if (!ledger.exactVolumeReached || !ledger.exactAreaReached) {
    std::vector<std::string> near(header.size(), "");
    near.front() = "exact only near";
    near[volumeColumn] = ledger.exactVolumeReached ? "" : "near";
    near.back() = ledger.exactAreaReached ? "" : "near";
    rows.push_back(near);
  }
  if (!ledger.exactVolumeName.empty()) {
    std::vector<std::string> cells(header.size(), "");
    cells.front() = kExactNameRow;
    cells[volumeColumn] = ledger.exactVolumeName;
    rows.push_back(cells);
  }
  for (std::vector<std::string>& row : CurveSurfaceRows(ledger.curveSurfaces)) {
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace measure
