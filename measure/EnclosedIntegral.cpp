#include "measure/EnclosedIntegral.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace measure {
namespace {

// A piece whose function could not be bounded (a fault of the enclosure, which may vanish on
// smaller pieces) is the widest of all, so that it is halved first.
struct Piece {
  double a;
  double b;
  bool bounded;
  Interval integral;
  double Width() const {
    return bounded ? integral.upper() - integral.lower() : std::numeric_limits<double>::infinity();
  }
  bool operator<(const Piece& other) const { return Width() < other.Width(); }
};

// The bounds of the integral over [a, b] alone; unbounded where F has none there.
Piece PieceIntegral(const EnclosedFunction& F, double a, double b) {
  PieceBounds over;
  if (!F(Interval(a, b), &over)) {
    return Piece{a, b, false, Interval(0.0)};
  }
  const Interval width = Interval(b) - Interval(a);
  Interval integral = width * over.value;
  const double middle = a + (b - a) / 2.0;
  PieceBounds at;
  if (over.slopeKnown && F(Interval(middle), &at)) {
    // Two halves of width w / 2 each: their slopes' spread times (w / 2)^2 / 2 to either side.
    const Interval spread = Interval(over.slope.upper()) - Interval(over.slope.lower());
    const Interval reach = spread * square(width) / Interval(8.0);
    const Interval firstOrder =
        width * at.value + Interval(-reach.upper(), reach.upper());
    // Both hold the integral; where rounding makes them miss each other the wider one stays.
    if (overlap(integral, firstOrder)) {
      integral = intersect(integral, firstOrder);
    }
  }
  const bool bounded = std::isfinite(integral.lower()) && std::isfinite(integral.upper());
  return Piece{a, b, bounded, bounded ? integral : Interval(0.0)};
}

}  // namespace

IntegralBounds EncloseIntegral(const EnclosedFunction& F, double a, double b,
                               double relativeWidth, int budget) {
  IntegralBounds bounds;
  if (!(a < b)) {
    return bounds;
  }
  std::priority_queue<Piece> pieces;
  pieces.push(PieceIntegral(F, a, b));
  // The running sums only decide when to stop; the bounds are summed soundly at the end.
  int unbounded = pieces.top().bounded ? 0 : 1;
  double low = pieces.top().integral.lower();
  double high = pieces.top().integral.upper();
  for (int made = 1; made < budget; made += 2) {
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    if (unbounded == 0 && high - low <= relativeWidth * magnitude) {
      break;
    }
    const Piece widest = pieces.top();
    const double middle = widest.a + (widest.b - widest.a) / 2.0;
    if (!(middle > widest.a && middle < widest.b)) {
      break;  // a piece of two neighbouring doubles cannot be halved
    }
    pieces.pop();
    for (const Piece& half : {PieceIntegral(F, widest.a, middle), PieceIntegral(F, middle, widest.b)}) {
      pieces.push(half);
      unbounded += half.bounded ? 0 : 1;
      low += half.integral.lower();
      high += half.integral.upper();
    }
    unbounded -= widest.bounded ? 0 : 1;
    low -= widest.integral.lower();
    high -= widest.integral.upper();
  }
  if (unbounded > 0) {
    return bounds;
  }
  Interval total(0.0);
  while (!pieces.empty()) {
    total += pieces.top().integral;
    pieces.pop();
  }
  bounds.known = true;
  bounds.low = total.lower();
  bounds.high = total.upper();
  return bounds;
}

IntegralBounds Sum(const IntegralBounds& a, const IntegralBounds& b) {
  if (!a.known || !b.known) {
    return {};
  }
  const Interval total = Interval(a.low, a.high) + Interval(b.low, b.high);
  return {true, total.lower(), total.upper()};
}

CertifiedValue Certify(double value, const IntegralBounds& bounds, int digits) {
  if (!bounds.known || !std::isfinite(value)) {
    return {value, false};
  }
  const bool held = bounds.low <= value && value <= bounds.high;
  const double shown = held ? value : bounds.low + (bounds.high - bounds.low) / 2.0;
  if (shown == 0.0) {
    return {shown, bounds.low == 0.0 && bounds.high == 0.0};
  }
  // Half a unit of the last digit shown: the true value lies within it of the value shown when
  // the bounds, which hold both, are no wider.
  const double halfUnit =
      0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(shown))) - (digits - 1));
  return {shown, bounds.high - bounds.low <= halfUnit};
}

}  // namespace measure
