#include "formula/Enclosure.h"

#include <array>
#include <cassert>
#include <cmath>
#include <limits>

#include "formula/IntervalFunctions.h"

namespace {

namespace bn = boost::numeric;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Bounds of a value and of its first two derivatives in x.
struct Jet {
  Interval value;
  Interval slope;
  Interval curvature;
  bool slopeKnown = true;
  bool curvatureKnown = true;
  // The variable itself, so that x * x is taken as the square, at or above 0, and not as the
  // product of two intervals for x.
  bool bareX = false;
};

bool Finite(const Interval& v) {
  return std::isfinite(v.lower()) && std::isfinite(v.upper());
}

// A slope may be unbounded on one side, as that of sqrt(x) on [0, h] is above: such a slope
// still bounds the values from one end of a piece (formula/RegionProof.cpp). A product of an
// infinite bound and 0 gives no bound at all, and then the slope is not known.
bool Usable(const Interval& v) {
  return !std::isnan(v.lower()) && !std::isnan(v.upper());
}

Jet Constant(const Interval& value) {
  return {value, Interval(0.0), Interval(0.0)};
}

// The result of F(u) by the chain rule: slope F'(u) u', curvature F''(u) u'^2 + F'(u) u'', each
// known only where F's derivatives (first, second) and u's are.
Jet Chained(const Interval& value, const Jet& u, const Interval& first, const Interval& second,
            bool firstKnown = true, bool secondKnown = true) {
  Jet jet{value, Interval(0.0), Interval(0.0), firstKnown && u.slopeKnown, false};
  if (jet.slopeKnown) {
    jet.slope = first * u.slope;
    jet.slopeKnown = Usable(jet.slope);
  }
  jet.curvatureKnown = jet.slopeKnown && secondKnown && u.curvatureKnown;
  if (jet.curvatureKnown) {
    jet.curvature = second * bn::square(u.slope) + first * u.curvature;
    jet.curvatureKnown = Usable(jet.curvature);
  }
  return jet;
}

bool IsInteger(double v) {
  return std::fabs(v) < 0x1p30 && std::floor(v) == v;
}

bool IsZero(const Interval& v) {
  return v.lower() == 0.0 && v.upper() == 0.0;
}

// pow over a box of base and exponent, the base above 0 (or at 0 with exponents above 0): the
// function is monotonic in each argument there, so its extremes are at the corners.
Interval PowerAtCorners(const Interval& base, const Interval& exponent) {
  double low = kInfinity;
  double high = -low;
  for (const double b : {base.lower(), base.upper()}) {
    for (const double e : {exponent.lower(), exponent.upper()}) {
      const double p = std::pow(b, e);
      // pow(1, e) and pow(b, 0) are exactly 1 in every C library (the C standard says so), and
      // curves that meet at x = 1, or e^x and 1 at x = 0, are shown apart only where it stays
      // exact.
      const bool exact = b == 1.0 || e == 0.0;
      low = std::fmin(low, exact ? p : interval_rounding::Widened(p, -1));
      high = std::fmax(high, exact ? p : interval_rounding::Widened(p, 1));
    }
  }
  return Interval(std::fmax(0.0, low), high);
}

class Evaluation {
 public:
  explicit Evaluation(const Interval& x) : x_(x), point_(bn::singleton(x)) {}

  Enclosure Run(const Expression& expression) {
    for (const WrittenNode& node : expression.Written()) {
      if (!Step(node)) {
        return result_;
      }
      if (!Finite(stack_[top_ - 1].value)) {
        Fail(EnclosureFault::kTooLarge, node);
        return result_;
      }
    }
    assert(top_ == 1 && "Enclose: a complete formula leaves one value");
    const Jet& jet = stack_[0];
    result_.value = jet.value;
    result_.slope = jet.slope;
    result_.slopeKnown = jet.slopeKnown;
    result_.curvature = jet.curvature;
    result_.curvatureKnown = jet.slopeKnown && jet.curvatureKnown;
    return result_;
  }

 private:
  bool Fail(EnclosureFault fault, const WrittenNode& node) {
    result_.fault = fault;
    result_.at = &node;
    return false;
  }

  void Push(const Jet& jet) { stack_[top_++] = jet; }

  // The written nodes hold no folded forms (kAffine, kPowerOfX), only what was typed.
  bool Step(const WrittenNode& node) {
    switch (node.operation) {
      case Operation::kNumber:
        Push(Constant(Interval(node.low, node.high)));
        return true;
      case Operation::kVariable:
        Push({x_, Interval(1.0), Interval(0.0), true, true, true});
        return true;
      default:
        break;
    }
    if (OperandCount(node.operation) == 2) {
      const Jet b = stack_[--top_];
      const Jet a = stack_[--top_];
      return Binary(node, a, b);
    }
    const Jet a = stack_[--top_];
    return Unary(node, a);
  }

  bool Binary(const WrittenNode& node, const Jet& a, const Jet& b) {
    Jet jet{Interval(0.0), Interval(0.0), Interval(0.0), a.slopeKnown && b.slopeKnown,
            a.curvatureKnown && b.curvatureKnown};
    switch (node.operation) {
      case Operation::kAdd:
      case Operation::kSubtract: {
        const bool add = node.operation == Operation::kAdd;
        jet.value = add ? a.value + b.value : a.value - b.value;
        jet.slope = add ? a.slope + b.slope : a.slope - b.slope;
        jet.curvature = add ? a.curvature + b.curvature : a.curvature - b.curvature;
        break;
      }
      case Operation::kMultiply:
        if (a.bareX && b.bareX) {
          jet = {bn::square(x_), 2.0 * x_, Interval(2.0)};
          break;
        }
        jet.value = a.value * b.value;
        jet.slope = a.slope * b.value + a.value * b.slope;
        jet.curvature =
            a.curvature * b.value + 2.0 * (a.slope * b.slope) + a.value * b.curvature;
        break;
      case Operation::kDivide:
        if (bn::zero_in(b.value)) {
          return Fail(EnclosureFault::kDivisionByZero, node);
        }
        // q = a / b: q' = (a' - q b') / b, q'' = (a'' - 2 q' b' - q b'') / b.
        jet.value = a.value / b.value;
        jet.slope = (a.slope - jet.value * b.slope) / b.value;
        jet.curvature =
            (a.curvature - 2.0 * (jet.slope * b.slope) - jet.value * b.curvature) / b.value;
        break;
      case Operation::kPower:
        return Power(node, a, b);
      case Operation::kMin:
      case Operation::kMax: {
        const bool min = node.operation == Operation::kMin;
        jet.value = min ? bn::min(a.value, b.value) : bn::max(a.value, b.value);
        // Where one argument is the answer throughout, its derivatives are; else the slope is
        // either's, and at the kink there is no curvature. Over a piece, curves that only touch
        // leave one answer throughout; at a point where they are equal, either may be the
        // answer beside it.
        const bool aBelow = point_ ? a.value.upper() < b.value.lower()
                                   : a.value.upper() <= b.value.lower();
        const bool bBelow = point_ ? b.value.upper() < a.value.lower()
                                   : b.value.upper() <= a.value.lower();
        if (aBelow || bBelow) {
          const Jet& answer = (aBelow == min) ? a : b;
          jet = {jet.value, answer.slope, answer.curvature, answer.slopeKnown,
                 answer.curvatureKnown};
        } else {
          jet.slope = bn::hull(a.slope, b.slope);
          jet.curvatureKnown = false;
        }
        break;
      }
      default:
        assert(false && "Enclose: a binary operation expected");
    }
    jet.slopeKnown = jet.slopeKnown && Usable(jet.slope);
    jet.curvatureKnown = jet.slopeKnown && jet.curvatureKnown && Usable(jet.curvature);
    Push(jet);
    return true;
  }

  bool Power(const WrittenNode& node, const Jet& base, const Jet& exponent) {
    const Interval& e = exponent.value;
    // An exponent without x, such as 1/3, whose value is an interval about the typed number.
    const bool constantExponent = exponent.slopeKnown && IsZero(exponent.slope) &&
                                  exponent.curvatureKnown && IsZero(exponent.curvature);
    const Interval& u = base.value;
    if (constantExponent && bn::singleton(e) && IsInteger(e.lower())) {
      const int n = static_cast<int>(e.lower());
      if (n == 0 || n == 1) {
        Push(n == 0 ? Constant(Interval(1.0)) : base);
        return true;
      }
      if (n < 0 && bn::zero_in(u)) {
        return Fail(EnclosureFault::kPowerDomain, node);
      }
      Push(Chained(bn::pow(u, n), base, static_cast<double>(n) * bn::pow(u, n - 1),
                   static_cast<double>(n) * (n - 1.0) * bn::pow(u, n - 2)));
      return true;
    }
    // A fraction, or an exponent that varies: defined for bases above 0, and at 0 for
    // exponents above 0.
    if (u.lower() < 0.0 || (u.lower() == 0.0 && e.lower() <= 0.0)) {
      return Fail(EnclosureFault::kPowerDomain, node);
    }
    const Interval value = PowerAtCorners(u, e);
    if (constantExponent) {
      // u^e for a constant e: e u^(e - 1) and e (e - 1) u^(e - 2) where u > 0. Between 0 and 1,
      // where u reaches 0 (x^(1/2)), the slope is unbounded above there, and bounded below by
      // its value at the largest u.
      if (u.lower() > 0.0) {
        Push(Chained(value, base, e * PowerAtCorners(u, e - 1.0),
                     e * (e - 1.0) * PowerAtCorners(u, e - 2.0)));
        return true;
      }
      if (e.lower() > 0.0 && e.upper() < 1.0 && u.upper() > 0.0) {
        const double least = (e * PowerAtCorners(Interval(u.upper()), e - 1.0)).lower();
        Push(Chained(value, base, Interval(least, kInfinity), Interval(0.0), true, false));
        return true;
      }
      Push({value, Interval(0.0), Interval(0.0), false, false});
      return true;
    }
    const bool known = base.slopeKnown && exponent.slopeKnown && u.lower() > 0.0;
    if (known && IsZero(base.slope) && base.curvatureKnown && IsZero(base.curvature)) {
      // c^v for a constant c: c^v log c and c^v (log c)^2 in v.
      const Interval log = bn::log(u);
      Push(Chained(value, exponent, value * log, value * bn::square(log)));
      return true;
    }
    Jet jet{value, Interval(0.0), Interval(0.0), known, false};
    if (jet.slopeKnown) {
      // d(b^e) = b^e (e' log b + e b' / b)
      jet.slope = value * (exponent.slope * bn::log(u) + e * base.slope / u);
      jet.slopeKnown = Usable(jet.slope);
    }
    Push(jet);
    return true;
  }

  bool Unary(const WrittenNode& node, const Jet& a) {
    const Interval& v = a.value;
    const Interval one(1.0);
    switch (node.operation) {
      case Operation::kNegate:
        Push({-v, -a.slope, -a.curvature, a.slopeKnown, a.curvatureKnown});
        return true;
      case Operation::kAbs: {
        // Over a piece an argument that reaches 0 only at an end keeps its sign; at a point
        // where it may be 0, the slope beside it is either sign's.
        if (point_ ? v.lower() > 0.0 : v.lower() >= 0.0) {
          Push(a);
        } else if (point_ ? v.upper() < 0.0 : v.upper() <= 0.0) {
          Push({-v, -a.slope, -a.curvature, a.slopeKnown, a.curvatureKnown});
        } else {
          const double m = std::fmax(std::fabs(a.slope.lower()), std::fabs(a.slope.upper()));
          Push({bn::abs(v), Interval(-m, m), Interval(0.0), a.slopeKnown, false});
        }
        return true;
      }
      case Operation::kSqrt: {
        if (v.lower() < 0.0) {
          return Fail(EnclosureFault::kNegativeRoot, node);
        }
        const Interval root = bn::sqrt(v);
        // 1 / (2 sqrt(v)) and -1 / (4 v sqrt(v)); where v reaches 0 the slope is unbounded
        // above, and bounded below by its value at the largest v.
        if (root.lower() > 0.0) {
          const Interval first = 1.0 / (2.0 * root);
          Push(Chained(root, a, first, -first / (2.0 * v)));
        } else {
          const bool known = root.upper() > 0.0;
          const Interval first =
              known ? Interval((1.0 / (2.0 * Interval(root.upper()))).lower(), kInfinity)
                    : Interval(0.0);
          Push(Chained(root, a, first, Interval(0.0), known, false));
        }
        return true;
      }
      case Operation::kExp: {
        const Interval e = bn::exp(v);
        Push(Chained(e, a, e, e));
        return true;
      }
      case Operation::kLog: {
        if (v.lower() <= 0.0) {
          return Fail(EnclosureFault::kLogarithmDomain, node);
        }
        const Interval first = 1.0 / v;
        Push(Chained(bn::log(v), a, first, -bn::square(first)));
        return true;
      }
      case Operation::kSin: {
        const Interval s = Sin(v);
        Push(Chained(s, a, Cos(v), -s));
        return true;
      }
      case Operation::kCos: {
        const Interval c = Cos(v);
        Push(Chained(c, a, -Sin(v), -c));
        return true;
      }
      case Operation::kTan: {
        const Interval t = Tan(v);
        if (!Finite(t)) {
          return Fail(EnclosureFault::kTangentPole, node);
        }
        const Interval first = one + bn::square(t);
        Push(Chained(t, a, first, 2.0 * t * first));
        return true;
      }
      case Operation::kAsin:
      case Operation::kAcos: {
        if (v.lower() < -1.0 || v.upper() > 1.0) {
          return Fail(EnclosureFault::kArcDomain, node);
        }
        const bool asin = node.operation == Operation::kAsin;
        const Interval inside = one - bn::square(v);
        const bool known = inside.lower() > 0.0;
        // 1 / sqrt(1 - v^2), and its derivative v / (1 - v^2)^(3/2), for asin; acos negates.
        const Interval first = known ? 1.0 / bn::sqrt(inside) : Interval(0.0);
        const Interval second = known ? v * bn::pow(first, 3) : Interval(0.0);
        Push(Chained(asin ? bn::asin(v) : bn::acos(v), a, asin ? first : -first,
                     asin ? second : -second, known, known));
        return true;
      }
      case Operation::kAtan: {
        const Interval first = 1.0 / (one + bn::square(v));
        Push(Chained(bn::atan(v), a, first, -2.0 * v * bn::square(first)));
        return true;
      }
      case Operation::kSinh: {
        const Interval s = bn::sinh(v);
        Push(Chained(s, a, bn::cosh(v), s));
        return true;
      }
      case Operation::kCosh: {
        const Interval c = bn::cosh(v);
        Push(Chained(c, a, bn::sinh(v), c));
        return true;
      }
      case Operation::kTanh: {
        const Interval t = bn::tanh(v);
        const Interval first = one - bn::square(t);
        Push(Chained(t, a, first, -2.0 * t * first));
        return true;
      }
      default:
        assert(false && "Enclose: a function of one argument expected");
        return false;
    }
  }

  Interval x_;
  // At a single x, where a kink (abs at 0, min and max where the two are equal) may lie, the
  // slope is either one-sided slope: the proofs take it for the piece on either side.
  bool point_;
  std::array<Jet, kMaxExpressionNodes> stack_;
  std::size_t top_ = 0;
  Enclosure result_;
};

}  // namespace

Enclosure Enclose(const Expression& expression, const Interval& x) {
  return Evaluation(x).Run(expression);
}
