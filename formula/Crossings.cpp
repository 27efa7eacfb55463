#include "formula/Crossings.h"

#include <cmath>
#include <optional>

#include "formula/Enclosure.h"
#include "formula/RegionProof.h"

namespace {

constexpr double kNarrowest = 0x1p-30;

struct Piece {
  double low;
  double high;
  double Middle() const { return low + (high - low) / 2; }
};

// The difference f - g on an interval: its values and slopes, or none where a curve has no
// bounds there.
struct Difference {
  bool bounded = false;
  Interval value;
  Interval slope;
  bool slopeKnown = false;
};

Difference DifferenceOn(const Expression& f, const Expression* g, const Interval& x) {
  const Enclosure ef = Enclose(f, x);
  Difference d;
  if (ef.fault != EnclosureFault::kNone) {
    return d;
  }
  Enclosure eg;
  eg.value = Interval(0.0);
  eg.slope = Interval(0.0);
  eg.slopeKnown = true;
  if (g != nullptr) {
    eg = Enclose(*g, x);
    if (eg.fault != EnclosureFault::kNone) {
      return d;
    }
  }
  d.bounded = true;
  d.value = ef.value - eg.value;
  d.slope = ef.slope - eg.slope;
  d.slopeKnown = ef.slopeKnown && eg.slopeKnown && !std::isnan(d.slope.lower()) &&
                 !std::isnan(d.slope.upper());
  return d;
}

// The sign of f - g at the double x: +1, -1, 0 where it is exactly 0, none where the bounds
// hold 0 and more, or where a curve has no value.
std::optional<int> SignAt(const Expression& f, const Expression* g, double x) {
  const Difference d = DifferenceOn(f, g, Interval(x));
  if (!d.bounded) {
    return std::nullopt;
  }
  if (d.value.lower() > 0.0) {
    return 1;
  }
  if (d.value.upper() < 0.0) {
    return -1;
  }
  if (d.value.lower() == 0.0 && d.value.upper() == 0.0) {
    return 0;
  }
  return std::nullopt;
}

// Whether the bounds of f - g on the piece keep away from 0: the plain enclosure, or the mean
// value form from either end, d(end) + slope (x - end), which stays tight where the plain one
// grows (x - x^2 near its top).
bool Apart(const Expression& f, const Expression* g, const Difference& whole, const Piece& piece) {
  if (whole.value.lower() > 0.0 || whole.value.upper() < 0.0) {
    return true;
  }
  if (!whole.slopeKnown) {
    return false;
  }
  const Difference atLow = DifferenceOn(f, g, Interval(piece.low));
  const Difference atHigh = DifferenceOn(f, g, Interval(piece.high));
  if (!atLow.bounded || !atHigh.bounded) {
    return false;
  }
  const Interval x(piece.low, piece.high);
  const Interval fromLow = atLow.value + whole.slope * (x - piece.low);
  const Interval fromHigh = atHigh.value + whole.slope * (x - piece.high);
  const double lowest = std::fmax(fromLow.lower(), fromHigh.lower());
  const double highest = std::fmin(fromLow.upper(), fromHigh.upper());
  return lowest > 0.0 || highest < 0.0;
}

bool NoValue(const Expression& f, const Expression* g, double x) {
  return !std::isfinite(f.Value(x)) || (g != nullptr && !std::isfinite(g->Value(x)));
}

// Narrows a crossing of a piece with opposite signs at its ends by halving.
Crossing Narrowed(const Expression& f, const Expression* g, Piece piece, int lowSign) {
  for (int step = 0; step < 200; ++step) {
    const double middle = piece.Middle();
    if (middle <= piece.low || middle >= piece.high) {
      break;
    }
    const std::optional<int> sign = SignAt(f, g, middle);
    if (!sign) {
      break;
    }
    if (*sign == 0) {
      return {middle, middle};
    }
    if (*sign == lowSign) {
      piece.low = middle;
    } else {
      piece.high = middle;
    }
  }
  return {piece.low, piece.high};
}

void Add(std::vector<Crossing>* crossings, const Crossing& crossing) {
  // A crossing at the end two pieces share is found from both.
  if (!crossings->empty() && crossings->back().low == crossing.low &&
      crossings->back().high == crossing.high) {
    return;
  }
  crossings->push_back(crossing);
}

}  // namespace

CrossingSearch FindCrossings(const Expression& f, const Expression* g) {
  CrossingSearch search;
  const double narrowest = 2 * kCrossingReach * kNarrowest;
  std::vector<Piece> pending{{-kCrossingReach, kCrossingReach}};
  int pieces = 0;
  auto unresolved = [&search](double x) {
    search.complete = false;
    search.unresolved = x;
    return search;
  };
  while (!pending.empty()) {
    const Piece piece = pending.back();
    pending.pop_back();
    if (++pieces > kMaxProofPieces) {
      return unresolved(piece.low);
    }
    const bool narrow = piece.high - piece.low <= narrowest;
    const Difference d = DifferenceOn(f, g, Interval(piece.low, piece.high));
    bool done = false;
    if (!d.bounded) {
      // No region where the curves have no value: at the ends and the middle, or on a piece
      // too narrow to halve further.
      done = narrow || (NoValue(f, g, piece.low) && NoValue(f, g, piece.Middle()) &&
                        NoValue(f, g, piece.high));
    } else if (Apart(f, g, d, piece)) {
      done = true;
    } else if (d.slopeKnown && (d.slope.lower() > 0.0 || d.slope.upper() < 0.0)) {
      // One sign of the slope: at most one crossing, found from the signs at the ends.
      const std::optional<int> low = SignAt(f, g, piece.low);
      const std::optional<int> high = SignAt(f, g, piece.high);
      if (low && high) {
        done = true;
        if (*low == 0) {
          Add(&search.crossings, {piece.low, piece.low});
        } else if (*high == 0) {
          Add(&search.crossings, {piece.high, piece.high});
        } else if (*low != *high) {
          Add(&search.crossings, Narrowed(f, g, piece, *low));
        }
      }
    }
    if (done) {
      continue;
    }
    if (narrow) {
      return unresolved(piece.Middle());
    }
    pending.push_back({piece.Middle(), piece.high});
    pending.push_back({piece.low, piece.Middle()});
  }
  return search;
}
