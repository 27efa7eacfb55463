#include "formula/PreciseValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "formula/IntervalFunctions.h"

namespace {

using boost::multiprecision::cpp_int;

// Beyond this magnitude a value is far past any double: the formula is left to the doubles.
const Rational kLargest(cpp_int(1) << 1024);
// The series stop once a term is below this, a few hundred steps of the grid: a term rounded
// outward never falls below one step.
const Rational kNegligible(cpp_int(1), cpp_int(1) << (kPreciseBits - 8));
// Beyond this magnitude the count of quarter turns of sin and cos is left to the doubles.
constexpr double kLargestTurned = 0x1p20;
// Beyond this magnitude exp is left to the doubles.
constexpr int kLargestExponent = 1000;
// The whole powers taken; beyond them the doubles.
constexpr int kLargestPower = 1024;

// The bound moved outward to a multiple of 2^-kPreciseBits, where it is not one already.
Rational Outward(const Rational& q, int direction) {
  const cpp_int& d = boost::multiprecision::denominator(q);
  if (boost::multiprecision::msb(d) <= static_cast<unsigned>(kPreciseBits)) {
    return q;
  }
  const cpp_int scaled = boost::multiprecision::numerator(q) << kPreciseBits;
  // Division truncates toward zero, so a bound moves outward by one where it rounded inward.
  cpp_int quotient = scaled / d;
  if (quotient * d != scaled) {
    if (direction < 0 && scaled < 0) {
      --quotient;
    } else if (direction > 0 && scaled > 0) {
      ++quotient;
    }
  }
  return Rational(quotient, cpp_int(1) << kPreciseBits);
}

struct Span {
  Rational low;
  Rational high;
};

Span Point(const Rational& q) {
  return {q, q};
}

Span Rounded(const Rational& low, const Rational& high) {
  return {Outward(low, -1), Outward(high, 1)};
}

bool Contains0(const Span& v) {
  return v.low <= 0 && v.high >= 0;
}

Rational Magnitude(const Span& v) {
  return std::max(boost::multiprecision::abs(v.low), boost::multiprecision::abs(v.high));
}

Span operator+(const Span& a, const Span& b) {
  return Rounded(a.low + b.low, a.high + b.high);
}

Span operator-(const Span& a) {
  return {-a.high, -a.low};
}

Span operator-(const Span& a, const Span& b) {
  return a + (-b);
}

Span operator*(const Span& a, const Span& b) {
  const std::array<Rational, 4> p{a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high};
  return Rounded(*std::min_element(p.begin(), p.end()), *std::max_element(p.begin(), p.end()));
}

// Where the divisor may be 0 there is no quotient.
std::optional<Span> Quotient(const Span& a, const Span& b) {
  if (Contains0(b)) {
    return std::nullopt;
  }
  return a * Rounded(1 / b.high, 1 / b.low);
}

Span Square(const Span& v) {
  const Rational lowest = Contains0(v) ? Rational(0) : std::min(v.low * v.low, v.high * v.high);
  return Rounded(lowest, Magnitude(v) * Magnitude(v));
}

// q^n for q >= 0, each step of the squaring moved the same way, so that it stays a bound.
Rational PowerOf(const Rational& q, int n, int direction) {
  Rational result(1);
  Rational base = q;
  for (; n > 0; n >>= 1) {
    if (n & 1) {
      result = Outward(result * base, direction);
    }
    base = Outward(base * base, direction);
  }
  return result;
}

std::optional<Span> WholePower(const Span& v, int n) {
  if (n == 0) {
    return Point(1);
  }
  if (n < 0) {
    const std::optional<Span> positive = WholePower(v, -n);
    return positive ? Quotient(Point(1), *positive) : std::nullopt;
  }
  const auto power = [n](const Rational& q, int direction) {
    // An odd power keeps the sign: (-q)^n = -(q^n), the bound moving the other way.
    return q >= 0 ? PowerOf(q, n, direction) : Rational(-PowerOf(-q, n, -direction));
  };
  if (n % 2 == 1) {
    return Span{power(v.low, -1), power(v.high, 1)};
  }
  const Rational near = Contains0(v) ? Rational(0)
                                     : std::min(boost::multiprecision::abs(v.low),
                                                boost::multiprecision::abs(v.high));
  return Span{PowerOf(near, n, -1), PowerOf(Magnitude(v), n, 1)};
}

// Bounds of sqrt(q) on the grid: the integer square root of q scaled by 4^kPreciseBits.
Rational RootDown(const Rational& q) {
  const cpp_int scaled = (boost::multiprecision::numerator(q) << (2 * kPreciseBits)) /
                         boost::multiprecision::denominator(q);
  return Rational(boost::multiprecision::sqrt(scaled), cpp_int(1) << kPreciseBits);
}

Rational RootUp(const Rational& q) {
  const cpp_int& d = boost::multiprecision::denominator(q);
  const cpp_int n = boost::multiprecision::numerator(q) << (2 * kPreciseBits);
  const cpp_int scaled = (n + d - 1) / d;
  cpp_int root = boost::multiprecision::sqrt(scaled);
  if (root * root < scaled) {
    ++root;
  }
  return Rational(root, cpp_int(1) << kPreciseBits);
}

std::optional<Span> Root(const Span& v) {
  if (v.low < 0) {
    return std::nullopt;
  }
  return Span{RootDown(v.low), RootUp(v.high)};
}

// exp(q) by its series at q / 2^j, |q / 2^j| <= 1/2, squared j times. There each term is at
// most half the one before, so what follows the last term taken is less than it.
std::optional<Span> ExpAt(const Rational& q) {
  if (boost::multiprecision::abs(q) > kLargestExponent) {
    return std::nullopt;
  }
  int halvings = 0;
  Rational s = q;
  while (boost::multiprecision::abs(s) > Rational(1, 2)) {
    s /= 2;
    ++halvings;
  }
  Span sum = Point(1);
  Span term = Point(1);
  for (int k = 1; Magnitude(term) >= kNegligible; ++k) {
    term = term * Point(s / k);
    sum = sum + term;
  }
  const Rational rest = Magnitude(term);
  sum = Rounded(sum.low - rest, sum.high + rest);
  for (int i = 0; i < halvings; ++i) {
    sum = Square(sum);
  }
  return sum;
}

std::optional<Span> Exp(const Span& v) {
  const std::optional<Span> low = ExpAt(v.low);
  const std::optional<Span> high = ExpAt(v.high);
  if (!low || !high) {
    return std::nullopt;
  }
  return Span{low->low, high->high};
}

// sin(r) or cos(r) for |r| below 1 by their series, whose terms then fall in size and
// alternate in sign, so what follows the last term taken is less than it.
Span SeriesOfSinOrCos(const Span& r, bool cosine) {
  const Span r2 = Square(r);
  Span term = cosine ? Point(1) : r;
  Span sum = term;
  for (int k = cosine ? 1 : 2; Magnitude(term) >= kNegligible; k += 2) {
    term = -(term * r2 * Point(Rational(1, k * (k + 1))));
    sum = sum + term;
  }
  const Rational rest = Magnitude(term);
  return Rounded(sum.low - rest, sum.high + rest);
}

Span PiBounds() {
  static const Rational pi = *DecimalValue(kPiDigits);
  return {pi, pi + Rational(cpp_int(1), boost::multiprecision::pow(cpp_int(10), 100))};
}

Span EBounds() {
  static const Rational e = *DecimalValue(kEDigits);
  return {e, e + Rational(cpp_int(1), boost::multiprecision::pow(cpp_int(10), 100))};
}

// The bounds kept within a range that holds the function's every value.
Span Within(const Span& v, const Rational& least, const Rational& most) {
  return {std::max(v.low, least), std::min(v.high, most)};
}

// sin or cos over v: at a point c of it, c = k pi/2 + r with |r| about pi/4 at most, from the
// quarter turn's series; and since both change by at most |x - c|, that far either side.
std::optional<Span> SinOrCos(const Span& v, bool cosine) {
  const Rational c = Outward((v.low + v.high) / 2, -1);
  const double nearest = static_cast<double>(c);
  if (!(std::fabs(nearest) < kLargestTurned)) {
    return std::nullopt;
  }
  const double turns = std::nearbyint(nearest / (std::numbers::pi / 2));
  const Span halfPi = PiBounds() * Point(Rational(1, 2));
  const Span r = Point(c) - Point(Rational(turns)) * halfPi;
  const int quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0)) + (cosine ? 1 : 0);
  // sin(k pi/2 + r) is sin r, cos r, -sin r, -cos r for k = 0, 1, 2, 3; cos is sin a turn on.
  Span value = SeriesOfSinOrCos(r, quarter % 2 == 1);
  if (quarter % 4 >= 2) {
    value = -value;
  }
  const Rational spread = std::max(v.high - c, c - v.low);
  return Within(Rounded(value.low - spread, value.high + spread), -1, 1);
}

class PreciseEvaluation {
 public:
  explicit PreciseEvaluation(const PreciseBounds& x) : x_{x.low, x.high} {}

  std::optional<Span> Run(const Expression& formula) {
    std::vector<Span> stack;
    for (const WrittenNode& node : formula.Written()) {
      std::optional<Span> value;
      if (node.operation == Operation::kNumber) {
        value = Number(node);
      } else if (node.operation == Operation::kVariable) {
        value = x_;
      } else if (OperandCount(node.operation) == 2) {
        const Span b = std::move(stack.back());
        stack.pop_back();
        const Span a = std::move(stack.back());
        stack.pop_back();
        if (WithoutValue(node.operation, a, &b)) {
          noValue_ = &node;
          return std::nullopt;
        }
        value = Binary(node.operation, a, b);
      } else {
        const Span a = std::move(stack.back());
        stack.pop_back();
        if (WithoutValue(node.operation, a, nullptr)) {
          noValue_ = &node;
          return std::nullopt;
        }
        value = Unary(node.operation, a);
      }
      if (!value || Magnitude(*value) > kLargest) {
        return std::nullopt;
      }
      stack.push_back(std::move(*value));
    }
    return stack.size() == 1 ? std::optional<Span>(stack.back()) : std::nullopt;
  }

  static std::optional<Span> Number(const WrittenNode& node) {
    if (!node.decimal.empty()) {
      const std::optional<Rational> value = DecimalValue(node.decimal);
      return value ? std::optional<Span>(Point(*value)) : std::nullopt;
    }
    // The two constants without a decimal, told apart by their bounds.
    return node.low == Pi().lower() ? PiBounds() : EBounds();
  }

  // The operation where it is shown to have no value for any of the numbers it is given.
  const WrittenNode* NoValue() const { return noValue_; }

 private:
  // Whether every number the operation is given lies outside its domain: a root or a fraction
  // of a power of numbers below 0, a logarithm of numbers at or below 0, asin or acos beyond -1
  // and 1, a division by 0 itself.
  static bool WithoutValue(Operation operation, const Span& a, const Span* b) {
    switch (operation) {
      case Operation::kSqrt:
        return a.high < 0;
      case Operation::kLog:
        return a.high <= 0;
      case Operation::kAsin:
      case Operation::kAcos:
        return a.low > 1 || a.high < -1;
      case Operation::kDivide:
        return b->low == 0 && b->high == 0;
      case Operation::kPower:
        return a.high < 0 && b->low == b->high &&
               boost::multiprecision::denominator(b->low) != 1;
      default:
        return false;
    }
  }

  static std::optional<Span> Binary(Operation operation, const Span& a, const Span& b) {
    switch (operation) {
      case Operation::kAdd:
        return a + b;
      case Operation::kSubtract:
        return a - b;
      case Operation::kMultiply:
        return a * b;
      case Operation::kDivide:
        return Quotient(a, b);
      case Operation::kPower:
        return Power(a, b);
      case Operation::kMin:
        return Span{std::min(a.low, b.low), std::min(a.high, b.high)};
      case Operation::kMax:
        return Span{std::max(a.low, b.low), std::max(a.high, b.high)};
      default:
        return std::nullopt;
    }
  }

  // Whole exponents, and 1/2 as the square root; any other exponent is left to the doubles.
  static std::optional<Span> Power(const Span& base, const Span& exponent) {
    if (exponent.low != exponent.high) {
      return std::nullopt;
    }
    const Rational& e = exponent.low;
    if (e == Rational(1, 2)) {
      return Root(base);
    }
    if (boost::multiprecision::denominator(e) != 1 ||
        boost::multiprecision::abs(e) > kLargestPower) {
      return std::nullopt;
    }
    return WholePower(base, static_cast<int>(boost::multiprecision::numerator(e)));
  }

  static std::optional<Span> Unary(Operation operation, const Span& a) {
    switch (operation) {
      case Operation::kNegate:
        return -a;
      case Operation::kAbs:
        if (Contains0(a)) {
          return Span{Rational(0), Magnitude(a)};
        }
        return a.low > 0 ? a : -a;
      case Operation::kSqrt:
        return Root(a);
      case Operation::kExp:
        return Exp(a);
      case Operation::kSin:
        return SinOrCos(a, false);
      case Operation::kCos:
        return SinOrCos(a, true);
      case Operation::kTan: {
        const std::optional<Span> s = SinOrCos(a, false);
        const std::optional<Span> c = SinOrCos(a, true);
        return s && c ? Quotient(*s, *c) : std::nullopt;
      }
      case Operation::kSinh:
      case Operation::kCosh:
      case Operation::kTanh:
        return Hyperbolic(operation, a);
      default:
        return std::nullopt;
    }
  }

  // From e^a and e^-a: sinh and tanh rise with a, so their bounds are those at its ends.
  static std::optional<Span> Hyperbolic(Operation operation, const Span& a) {
    const std::optional<Span> up = Exp(a);
    const std::optional<Span> down = Exp(-a);
    if (!up || !down) {
      return std::nullopt;
    }
    const Span half = Point(Rational(1, 2));
    if (operation == Operation::kCosh) {
      Span value = (*up + *down) * half;
      value.low = std::max(value.low, Rational(1));
      return value;
    }
    const auto at = [&](const Rational& q) -> std::optional<Span> {
      const std::optional<Span> e = ExpAt(q);
      const std::optional<Span> inverse = e ? Quotient(Point(1), *e) : std::nullopt;
      if (!inverse) {
        return std::nullopt;
      }
      if (operation == Operation::kSinh) {
        return (*e - *inverse) * half;
      }
      return Quotient(*e - *inverse, *e + *inverse);
    };
    const std::optional<Span> low = at(a.low);
    const std::optional<Span> high = at(a.high);
    return low && high ? std::optional<Span>(Span{low->low, high->high}) : std::nullopt;
  }

  Span x_;
  const WrittenNode* noValue_ = nullptr;
};

}  // namespace

std::optional<PreciseBounds> PreciseValueAt(const Expression& formula, double x) {
  if (!std::isfinite(x)) {
    return std::nullopt;
  }
  return PreciseValueOver(formula, {Rational(x), Rational(x)});
}

const WrittenNode* ShownWithoutValue(const Expression& formula, const PreciseBounds& x) {
  PreciseEvaluation evaluation(x);
  evaluation.Run(formula);
  return evaluation.NoValue();
}

std::optional<PreciseBounds> PreciseValueOver(const Expression& formula, const PreciseBounds& x) {
  const std::optional<Span> value = PreciseEvaluation(x).Run(formula);
  if (!value) {
    return std::nullopt;
  }
  return PreciseBounds{value->low, value->high};
}

namespace {

// A rational beyond the largest double converts to an infinity, which bounds it only on the
// one side.
double DoubleBelow(const Rational& q) {
  double d = static_cast<double>(q);
  if (d == std::numeric_limits<double>::infinity()) {
    d = std::numeric_limits<double>::max();
  }
  while (std::isfinite(d) && Rational(d) > q) {
    d = std::nextafter(d, -std::numeric_limits<double>::infinity());
  }
  return d;
}

double DoubleAbove(const Rational& q) {
  double d = static_cast<double>(q);
  if (d == -std::numeric_limits<double>::infinity()) {
    d = -std::numeric_limits<double>::max();
  }
  while (std::isfinite(d) && Rational(d) < q) {
    d = std::nextafter(d, std::numeric_limits<double>::infinity());
  }
  return d;
}

}  // namespace

Interval DoublesAround(const Rational& low, const Rational& high) {
  return Interval(DoubleBelow(low), DoubleAbove(high));
}
