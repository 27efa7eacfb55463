// Interval evaluation of an Expression as it was typed (its written nodes, every number by the
// bounds of its decimal text): for every x of a closed interval of doubles, bounds that hold the
// exact value of the formula, of its slope and of its curvature (the second derivative) there
// (formula/IntervalRounding.h says why the bounds are sound). Where some x of the interval may
// leave an operation without a finite value, the evaluation stops at that operation and says
// which and why, instead of bounds.
#pragma once

#include <cstddef>

#include "formula/Expression.h"
#include "formula/IntervalRounding.h"

enum class EnclosureFault {
  kNone,
  kNegativeRoot,       // sqrt of a number below 0
  kLogarithmDomain,    // log of a number at or below 0
  kArcDomain,          // asin or acos beyond -1 and 1
  kDivisionByZero,     // a divisor that may be 0
  kPowerDomain,        // a number below 0 to a fraction, or 0 to a power at or below 0
  kTangentPole,        // tan at an odd multiple of pi/2
  kTooLarge,           // beyond the largest double
};

struct Enclosure {
  EnclosureFault fault = EnclosureFault::kNone;
  // The operation at fault: its node, for its kind and where it was typed.
  const WrittenNode* at = nullptr;
  // Without a fault: bounds of the values, and of the slopes where slopeKnown (a slope may be
  // unbounded where the value is not, as that of sqrt(x) at 0).
  Interval value;
  Interval slope;
  bool slopeKnown = false;
  // Bounds of the second derivative where curvatureKnown: not where the formula has a kink (abs
  // at 0, min and max where either may be the answer) or a slope unbounded somewhere.
  Interval curvature;
  bool curvatureKnown = false;
};

Enclosure Enclose(const Expression& expression, const Interval& x);
