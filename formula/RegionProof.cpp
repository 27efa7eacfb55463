#include "formula/RegionProof.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

namespace bn = boost::numeric;

constexpr double kNarrowest = 0x1p-24;

struct Piece {
  double low;
  double high;
};

// Runs the halving; prove answers whether a piece is done.
std::optional<Piece> FirstUnproved(double a, double b, const std::function<bool(const Piece&)>& prove,
                                   bool& outOfPieces) {
  const double narrowest = (b - a) * kNarrowest;
  std::vector<Piece> pending{{a, b}};
  int pieces = 0;
  while (!pending.empty()) {
    const Piece piece = pending.back();
    pending.pop_back();
    if (++pieces > kMaxProofPieces) {
      outOfPieces = true;
      return piece;
    }
    if (prove(piece)) {
      continue;
    }
    const double middle = piece.low + (piece.high - piece.low) / 2;
    if (piece.high - piece.low <= narrowest || middle <= piece.low || middle >= piece.high) {
      return piece;
    }
    pending.push_back({middle, piece.high});
    pending.push_back({piece.low, middle});
  }
  return std::nullopt;
}

bool Usable(const Interval& v) {
  return !std::isnan(v.lower()) && !std::isnan(v.upper());
}

double Middle(const Piece& piece) {
  return piece.low + (piece.high - piece.low) / 2;
}

// The lowest bound of a formula's values on the piece that the enclosures show: the plain
// enclosure, the mean value form from either end, value(end) + slope * (x - end), and the same
// one order further, value(end) + slope(end) (x - end) + curvature (x - end)^2 / 2, which shows
// curves that touch at an end (x^2 over x^3 at 0, where both the difference and its slope are 0)
// apart. A slope unbounded above (sqrt(x) at 0) still bounds the values from the low end, one
// unbounded below from the high end; the other end's bound is then -infinity, or no number, and
// fmax passes it.
double LowestBound(const Enclosure& whole, const Enclosure& atLow, const Enclosure& atHigh,
                   const Piece& piece) {
  double lowest = whole.value.lower();
  const Interval x(piece.low, piece.high);
  const Interval fromLow = x - piece.low;
  const Interval fromHigh = x - piece.high;
  if (whole.slopeKnown) {
    lowest = std::fmax(lowest, (atLow.value + whole.slope * fromLow).lower());
    lowest = std::fmax(lowest, (atHigh.value + whole.slope * fromHigh).lower());
  }
  if (whole.curvatureKnown) {
    for (const auto& [end, step] : {std::pair{&atLow, fromLow}, std::pair{&atHigh, fromHigh}}) {
      if (end->slopeKnown) {
        const Interval form =
            end->value + end->slope * step + whole.curvature * bn::square(step) / 2.0;
        lowest = std::fmax(lowest, form.lower());
      }
    }
  }
  return lowest;
}

// The difference f - g as one enclosure: its values and derivatives.
Enclosure Difference(const Enclosure& f, const Enclosure& g) {
  Enclosure d;
  d.value = f.value - g.value;
  d.slope = f.slope - g.slope;
  d.slopeKnown = f.slopeKnown && g.slopeKnown && Usable(d.slope);
  d.curvature = f.curvature - g.curvature;
  d.curvatureKnown = d.slopeKnown && f.curvatureKnown && g.curvatureKnown && Usable(d.curvature);
  return d;
}

}  // namespace

std::optional<ProofFailure> ProveFinite(const Expression& f, double a, double b) {
  Enclosure last;
  bool outOfPieces = false;
  const std::optional<Piece> piece = FirstUnproved(
      a, b,
      [&](const Piece& p) {
        last = Enclose(f, Interval(p.low, p.high));
        return last.fault == EnclosureFault::kNone;
      },
      outOfPieces);
  if (!piece) {
    return std::nullopt;
  }
  ProofFailure failure{Middle(*piece), Witness::kNone, last.fault, last.at, outOfPieces};
  for (const double x : {piece->low, Middle(*piece), piece->high}) {
    const double y = f.Value(x);
    if (!std::isfinite(y)) {
      failure.x = x;
      failure.witness = std::isnan(y) ? Witness::kNoValue : Witness::kInfinite;
      break;
    }
  }
  return failure;
}

std::optional<ProofFailure> ProveBetween(const Expression& f, const Expression& g, double a,
                                         double b) {
  bool outOfPieces = false;
  const std::optional<Piece> piece = FirstUnproved(
      a, b,
      [&](const Piece& p) {
        const Enclosure fWhole = Enclose(f, Interval(p.low, p.high));
        const Enclosure gWhole = Enclose(g, Interval(p.low, p.high));
        const Enclosure fLow = Enclose(f, Interval(p.low));
        const Enclosure gLow = Enclose(g, Interval(p.low));
        const Enclosure fHigh = Enclose(f, Interval(p.high));
        const Enclosure gHigh = Enclose(g, Interval(p.high));
        for (const Enclosure* e : {&fWhole, &gWhole, &fLow, &gLow, &fHigh, &gHigh}) {
          if (e->fault != EnclosureFault::kNone) {
            return false;
          }
        }
        if (LowestBound(gWhole, gLow, gHigh, p) < 0.0) {
          return false;
        }
        return LowestBound(Difference(fWhole, gWhole), Difference(fLow, gLow),
                           Difference(fHigh, gHigh), p) >= 0.0;
      },
      outOfPieces);
  if (!piece) {
    return std::nullopt;
  }
  ProofFailure failure{Middle(*piece), Witness::kNone, EnclosureFault::kNone, nullptr, outOfPieces};
  for (const double x : {piece->low, Middle(*piece), piece->high}) {
    const double inner = g.Value(x);
    if (inner < 0.0 || inner > f.Value(x)) {
      failure.x = x;
      failure.witness = inner < 0.0 ? Witness::kBelowZero : Witness::kCrossing;
      break;
    }
  }
  return failure;
}
