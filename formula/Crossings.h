// Where two curves cross: every x of [-kCrossingReach, kCrossingReach] at which f(x) = g(x) (g
// is the x axis, 0, when none is given), found soundly by the interval evaluation of
// formula/Enclosure.h. Each crossing is an enclosure of doubles shown to hold exactly one: the
// difference f - g has opposite signs at its ends (or is exactly 0 at a double), and its slope
// keeps one sign throughout, so it crosses once. Everywhere else the enclosures show the curves
// apart. Where neither can be shown (the curves touch, or cross again and again ever closer),
// the search is not complete and says where, so that no crossing is ever left out unsaid.
//
// Where a curve has no value (sqrt(x) left of 0) there is no region: a piece is left out when
// the curves have no value at its two ends and its middle, and else halved until it is as narrow
// as the search goes; a crossing can be missed only inside such a piece of width below
// 2 kCrossingReach 2^-30, at the very edge of a curve's domain, and only where the edge is not a
// dyadic number (the window halves through 0, the integers and their halves first).
#pragma once

#include <vector>

#include "formula/Expression.h"

constexpr double kCrossingReach = 64.0;

struct Crossing {
  // The crossing lies in [low, high]; low == high where it is that double exactly.
  double low = 0.0;
  double high = 0.0;
  // The double shown for it: the exact one, or the middle of the enclosure.
  double Shown() const { return low + (high - low) / 2; }
};

struct CrossingSearch {
  std::vector<Crossing> crossings;  // from left to right
  bool complete = true;
  double unresolved = 0.0;  // where it could not be told, when not complete
};

CrossingSearch FindCrossings(const Expression& f, const Expression* g);
