// Bounds that hold the exact integral of a function over [a, b], from interval bounds of the
// function and of its slope over pieces of the interval (formula/Enclosure.h), and whether a value
// found by quadrature is certified by them.
//
// On a piece of width w with middle m, the integral lies in w F(m) plus or minus
// (s_high - s_low) w^2 / 8, where [s_low, s_high] holds the slope over the piece (the mean
// value theorem on either half), and also in w times the bounds of F over the piece; the
// narrower of the two is kept. The first shrinks as w^3 on a smooth piece, so a few thousand
// pieces give seven digits; the second serves where no slope is known. The widest piece is
// halved until the bounds are as narrow as asked or the budget of pieces is spent. A quadrature
// can miss a spike between its nodes; these bounds cannot, since each piece's bounds hold every
// value the function takes on it.
#pragma once

#include <functional>

#include "formula/IntervalRounding.h"

namespace measure {

// The function's bounds over one piece: false where they could not be made (a fault of the
// enclosure), which ends the bounds of the whole integral.
struct PieceBounds {
  Interval value;
  Interval slope;
  bool slopeKnown = false;
};
using EnclosedFunction = std::function<bool(const Interval& x, PieceBounds* bounds)>;

struct IntegralBounds {
  bool known = false;
  double low = 0.0;
  double high = 0.0;
};

// Bounds of the integral of F over [a, b], halving pieces until high - low is at most
// `relativeWidth` of the larger bound's magnitude or `budget` pieces have been made.
IntegralBounds EncloseIntegral(const EnclosedFunction& F, double a, double b,
                               double relativeWidth, int budget);

// Bounds of the sum of two integrals: known where both are.
IntegralBounds Sum(const IntegralBounds& a, const IntegralBounds& b);

// A value shown with `digits` significant digits against bounds of the true one: the value
// itself where the bounds hold it, else their middle; and whether it is certified, the bounds
// narrow enough that the true value lies within half a unit of the last digit shown.
struct CertifiedValue {
  double value = 0.0;
  bool certified = false;
};
CertifiedValue Certify(double value, const IntegralBounds& bounds, int digits);

}  // namespace measure
