#include "formula/Enclosure.h"

#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

namespace {

namespace bn = boost::numeric;

struct Jet {
  Interval value;
  Interval slope;
  bool slopeKnown = true;
};

bool Finite(const Interval& v) {
  return std::isfinite(v.lower()) && std::isfinite(v.upper());
}

// A slope may be unbounded on one side, as that of sqrt(x) on [0, h] is above: such a slope
// still bounds the values from one end of a piece (formula/RegionProof.cpp). A product of an
// infinite bound and 0 gives no bound at all, and then the slope is not known.
bool SlopeUsable(const Interval& v) {
  return !std::isnan(v.lower()) && !std::isnan(v.upper());
}

Interval Hull(const Interval& a, const Interval& b) {
  return bn::hull(a, b);
}

// The slope of the operation's result from the chain rule, known only where every part is.
Jet Chained(const Interval& value, const Jet& inner, const Interval& derivative, bool known = true) {
  Jet jet{value, Interval(0.0), known && inner.slopeKnown};
  if (jet.slopeKnown) {
    jet.slope = derivative * inner.slope;
    jet.slopeKnown = SlopeUsable(jet.slope);
  }
  return jet;
}

bool IsInteger(double v) {
  return std::fabs(v) < 0x1p30 && std::floor(v) == v;
}

// pow over a box of base and exponent, the base above 0 (or at 0 with exponents above 0): the
// function is monotonic in each argument there, so its extremes are at the corners.
Interval PowerAtCorners(const Interval& base, const Interval& exponent) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const double b : {base.lower(), base.upper()}) {
    for (const double e : {exponent.lower(), exponent.upper()}) {
      const double p = std::pow(b, e);
      // pow(1, e) is exactly 1 in every C library (the C standard says so), and curves that
      // meet at x = 1 are shown apart only where it stays exact.
      const bool exact = b == 1.0;
      low = std::fmin(low, exact ? p : interval_rounding::Widened(p, -1));
      high = std::fmax(high, exact ? p : interval_rounding::Widened(p, 1));
    }
  }
  return Interval(std::fmax(0.0, low), high);
}

class Evaluation {
 public:
  explicit Evaluation(const Interval& x) : x_(x) {}

  Enclosure Run(const Expression& expression) {
    for (const ExpressionNode& node : expression.Nodes()) {
      if (!Step(node)) {
        return result_;
      }
      if (!Finite(stack_[top_ - 1].value)) {
        Fail(EnclosureFault::kTooLarge, node);
        return result_;
      }
    }
    assert(top_ == 1 && "Enclose: a complete formula leaves one value");
    result_.value = stack_[0].value;
    result_.slope = stack_[0].slope;
    result_.slopeKnown = stack_[0].slopeKnown;
    return result_;
  }

 private:
  bool Fail(EnclosureFault fault, const ExpressionNode& node) {
    result_.fault = fault;
    result_.at = &node;
    return false;
  }

  void Push(const Jet& jet) { stack_[top_++] = jet; }

  bool Step(const ExpressionNode& node) {
    switch (node.operation) {
      case Operation::kNumber:
        Push({Interval(node.value), Interval(0.0)});
        return true;
      case Operation::kVariable:
        Push({x_, Interval(1.0)});
        return true;
      case Operation::kAffine:
        Push({x_ * node.value + node.offset, Interval(node.value)});
        return true;
      case Operation::kPowerOfX:
        Push({bn::pow(x_, node.exponent),
              static_cast<double>(node.exponent) * bn::pow(x_, node.exponent - 1)});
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

  bool Binary(const ExpressionNode& node, const Jet& a, const Jet& b) {
    const bool known = a.slopeKnown && b.slopeKnown;
    Jet jet{Interval(0.0), Interval(0.0), known};
    switch (node.operation) {
      case Operation::kAdd:
        jet.value = a.value + b.value;
        jet.slope = known ? a.slope + b.slope : Interval(0.0);
        break;
      case Operation::kSubtract:
        jet.value = a.value - b.value;
        jet.slope = known ? a.slope - b.slope : Interval(0.0);
        break;
      case Operation::kMultiply:
        jet.value = a.value * b.value;
        jet.slope = known ? a.slope * b.value + a.value * b.slope : Interval(0.0);
        break;
      case Operation::kDivide:
        if (bn::zero_in(b.value)) {
          return Fail(EnclosureFault::kDivisionByZero, node);
        }
        jet.value = a.value / b.value;
        jet.slope = known ? (a.slope - jet.value * b.slope) / b.value : Interval(0.0);
        break;
      case Operation::kPower:
        return Power(node, a, b);
      case Operation::kMin:
      case Operation::kMax: {
        const bool min = node.operation == Operation::kMin;
        jet.value = min ? bn::min(a.value, b.value) : bn::max(a.value, b.value);
        // Where one argument is the answer throughout, its slope is; else the slope is either.
        const bool aBelow = a.value.upper() <= b.value.lower();
        const bool bBelow = b.value.upper() <= a.value.lower();
        if (aBelow || bBelow) {
          jet.slope = (aBelow == min) ? a.slope : b.slope;
          jet.slopeKnown = (aBelow == min) ? a.slopeKnown : b.slopeKnown;
        } else {
          jet.slope = known ? Hull(a.slope, b.slope) : Interval(0.0);
        }
        break;
      }
      default:
        assert(false && "Enclose: a binary operation expected");
    }
    jet.slopeKnown = jet.slopeKnown && SlopeUsable(jet.slope);
    Push(jet);
    return true;
  }

  bool Power(const ExpressionNode& node, const Jet& base, const Jet& exponent) {
    const Interval& e = exponent.value;
    const bool constantExponent = bn::singleton(e) && exponent.slopeKnown &&
                                  exponent.slope.lower() == 0.0 && exponent.slope.upper() == 0.0;
    if (constantExponent && IsInteger(e.lower())) {
      const int n = static_cast<int>(e.lower());
      if (n < 0 && bn::zero_in(base.value)) {
        return Fail(EnclosureFault::kPowerDomain, node);
      }
      Push(Chained(bn::pow(base.value, n), base,
                   static_cast<double>(n) * bn::pow(base.value, n - 1), !bn::zero_in(base.value) || n >= 1));
      return true;
    }
    // A fraction, or an exponent that varies: defined for bases above 0, and at 0 for
    // exponents above 0.
    if (base.value.lower() < 0.0 || (base.value.lower() == 0.0 && e.lower() <= 0.0)) {
      return Fail(EnclosureFault::kPowerDomain, node);
    }
    const Interval value = PowerAtCorners(base.value, e);
    // b^e for a constant e between 0 and 1 (x^(1/2)) where b reaches 0: the slope e b^(e - 1) is
    // unbounded above there, and bounded below by its value at the largest b.
    if (constantExponent && e.lower() > 0.0 && e.lower() < 1.0 && base.value.lower() == 0.0 &&
        base.value.upper() > 0.0) {
      const double least =
          (e * PowerAtCorners(Interval(base.value.upper()), e - 1.0)).lower();
      Push(Chained(value, base, Interval(least, std::numeric_limits<double>::infinity())));
      return true;
    }
    Jet jet{value, Interval(0.0), base.slopeKnown && exponent.slopeKnown && base.value.lower() > 0.0};
    if (jet.slopeKnown) {
      // d(b^e) = b^e (e' log b + e b' / b)
      jet.slope = value * (exponent.slope * bn::log(base.value) + e * base.slope / base.value);
      jet.slopeKnown = SlopeUsable(jet.slope);
    }
    Push(jet);
    return true;
  }

  // The values every libm gives exactly, at the one argument where the function is 0 (or, for
  // cos and exp, 1): an enclosure there is exact instead of widened, so that sin(x) >= 0 at
  // x = 0 can be shown.
  static std::optional<double> ExactValue(Operation operation, const Interval& v) {
    if (!bn::singleton(v)) {
      return std::nullopt;
    }
    const double at = v.lower();
    switch (operation) {
      case Operation::kSin:
      case Operation::kTan:
      case Operation::kAsin:
      case Operation::kAtan:
      case Operation::kSinh:
      case Operation::kTanh:
        return at == 0.0 ? std::optional<double>(0.0) : std::nullopt;
      case Operation::kCos:
      case Operation::kExp:
      case Operation::kCosh:
        return at == 0.0 ? std::optional<double>(1.0) : std::nullopt;
      case Operation::kLog:
      case Operation::kAcos:
        return at == 1.0 ? std::optional<double>(0.0) : std::nullopt;
      default:
        return std::nullopt;
    }
  }

  bool Unary(const ExpressionNode& node, const Jet& a) {
    if (const std::optional<double> exact = ExactValue(node.operation, a.value)) {
      // A single point: its slope does not matter to any proof, which takes slopes over pieces.
      Push({Interval(*exact), Interval(0.0), false});
      return true;
    }
    const Interval& v = a.value;
    switch (node.operation) {
      case Operation::kNegate:
        Push({-v, -a.slope, a.slopeKnown});
        return true;
      case Operation::kAbs: {
        Jet jet{bn::abs(v), a.slope, a.slopeKnown};
        if (v.upper() <= 0.0) {
          jet.slope = -a.slope;
        } else if (v.lower() < 0.0) {
          const double m = std::fmax(std::fabs(a.slope.lower()), std::fabs(a.slope.upper()));
          jet.slope = Interval(-m, m);
        }
        Push(jet);
        return true;
      }
      case Operation::kSqrt: {
        if (v.lower() < 0.0) {
          return Fail(EnclosureFault::kNegativeRoot, node);
        }
        const Interval root = bn::sqrt(v);
        // 1 / (2 sqrt(v)); where v reaches 0 it is unbounded above, and bounded below by its
        // value at the largest v.
        const bool known = root.upper() > 0.0;
        Interval derivative(0.0);
        if (root.lower() > 0.0) {
          derivative = 1.0 / (2.0 * root);
        } else if (known) {
          derivative = Interval((1.0 / (2.0 * Interval(root.upper()))).lower(),
                                std::numeric_limits<double>::infinity());
        }
        Push(Chained(root, a, derivative, known));
        return true;
      }
      case Operation::kExp: {
        const Interval e = bn::exp(v);
        Push(Chained(e, a, e));
        return true;
      }
      case Operation::kLog:
        if (v.lower() <= 0.0) {
          return Fail(EnclosureFault::kLogarithmDomain, node);
        }
        Push(Chained(bn::log(v), a, 1.0 / v));
        return true;
      case Operation::kSin:
        Push(Chained(bn::sin(v), a, bn::cos(v)));
        return true;
      case Operation::kCos:
        Push(Chained(bn::cos(v), a, -bn::sin(v)));
        return true;
      case Operation::kTan: {
        const Interval t = bn::tan(v);
        if (!Finite(t)) {
          return Fail(EnclosureFault::kTangentPole, node);
        }
        Push(Chained(t, a, 1.0 + bn::square(t)));
        return true;
      }
      case Operation::kAsin:
      case Operation::kAcos: {
        if (v.lower() < -1.0 || v.upper() > 1.0) {
          return Fail(EnclosureFault::kArcDomain, node);
        }
        const bool asin = node.operation == Operation::kAsin;
        const Interval inside = 1.0 - bn::square(v);
        const bool known = inside.lower() > 0.0;
        const Interval derivative = known ? 1.0 / bn::sqrt(inside) : Interval(0.0);
        Push(Chained(asin ? bn::asin(v) : bn::acos(v), a, asin ? derivative : -derivative, known));
        return true;
      }
      case Operation::kAtan:
        Push(Chained(bn::atan(v), a, 1.0 / (1.0 + bn::square(v))));
        return true;
      case Operation::kSinh:
        Push(Chained(bn::sinh(v), a, bn::cosh(v)));
        return true;
      case Operation::kCosh:
        Push(Chained(bn::cosh(v), a, bn::sinh(v)));
        return true;
      case Operation::kTanh: {
        const Interval t = bn::tanh(v);
        Push(Chained(t, a, 1.0 - bn::square(t)));
        return true;
      }
      default:
        assert(false && "Enclose: a function of one argument expected");
        return false;
    }
  }

  Interval x_;
  std::array<Jet, kMaxExpressionNodes> stack_;
  std::size_t top_ = 0;
  Enclosure result_;
};

}  // namespace

Enclosure Enclose(const Expression& expression, const Interval& x) {
  return Evaluation(x).Run(expression);
}
