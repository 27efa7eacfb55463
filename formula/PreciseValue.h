// A formula's value at one double x, as typed (its written nodes, every number by its decimal
// text read exactly, pi and e to a hundred decimals), held between two rational numbers some
// 1e-70 apart: far tighter than doubles allow. Curves that touch at an end no double reaches
// (cos(x) and sin(x) at pi/4) are 4e-17 apart at the double beside it, under the last place of
// their values, and only such bounds show which one is above.
//
// The bounds are sound: sums, products and quotients are exact, each bound then moved outward
// to a multiple of 2^-kPreciseBits; sqrt, exp, sin and cos are their series with the remainder
// bounded. Other operations (log, the arc functions, powers that are not whole numbers) and
// anything whose value may not be finite there give no bounds: the caller keeps its doubles.
#pragma once

#include <optional>

#include "formula/ExactForm.h"
#include "formula/Expression.h"
#include "formula/IntervalRounding.h"

// The grid the bounds are rounded outward to: 2^-256, about 1e-77.
constexpr int kPreciseBits = 256;

struct PreciseBounds {
  Rational low;
  Rational high;
};

std::optional<PreciseBounds> PreciseValueAt(const Expression& formula, double x);
// Bounds of every value the formula takes for x between x.low and x.high, a narrow range (an
// end typed as pi/4, held to a hundred decimals).
std::optional<PreciseBounds> PreciseValueOver(const Expression& formula, const PreciseBounds& x);
// The operation at which the formula is shown to have no value for any x of the range (sqrt of
// numbers below 0, log of numbers at or below 0, asin or acos beyond -1 and 1, a division by 0
// itself, a fraction of a power of numbers below 0); null where none is shown.
const WrittenNode* ShownWithoutValue(const Expression& formula, const PreciseBounds& x);

// The doubles at or below low and at or above high, nearest them: an interval of doubles that
// holds every number between the two.
Interval DoublesAround(const Rational& low, const Rational& high);
