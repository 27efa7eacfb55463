/*
 * Reads a written formula into exact rational arithmetic, as P sqrt(R) or |P| sqrt(R), or gives no
 * answer where that shape does not fit. ReadExactForm walks the postfix nodes with a stack of
 * forms: DecimalValue turns number texts into rationals, and the Applied overloads pass each
 * operation to a rule that combines one or two forms. Those rules refuse rather than round, and a
 * single refusal ends the whole reading. Polynomial does the arithmetic beneath and trims zero
 * leading coefficients, which its degree, zero test and equality rely on.
 */
#include "formula/ExactForm.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace {

using boost::multiprecision::cpp_int;

// The largest power of ten a typed decimal may carry in its exponent: far beyond any double, and
// small enough that its exact value stays quick to work with.
constexpr int kMaxDecimalExponent = 400;

// The highest whole power a formula may take of a form; its degree is checked besides.
constexpr unsigned kMaxExactPower = 64;

}  // namespace

// Gathers the digits on both sides of the point into one whole number and keeps the scale apart,
// so nothing is rounded: 2.5e-3 gives digits 25 and exponent -1 - 3 = -4, hence 25/10000 = 1/400.
// A leading minus is not taken, since negation is an operation of its own.
std::optional<Rational> DecimalValue(std::string_view text) {
  cpp_int digits = 0;
  int exponent = 0;
  std::size_t i = 0;
  bool any = false;
  auto isDigit = [&text](std::size_t k) {
    return k < text.size() && text[k] >= '0' && text[k] <= '9';
  };
  for (; isDigit(i); ++i, any = true) {
    digits = digits * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; isDigit(i); ++i, any = true) {
      digits = digits * 10 + (text[i] - '0');
      --exponent;
    }
  }
  if (!any) {
    return std::nullopt;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    int power = 0;
    for (; isDigit(i); ++i) {
      power = power * 10 + (text[i] - '0');
      // Checked after each digit, so power reaches 4009 at most and a long run of exponent digits
      // cannot overflow the int.
      if (power > kMaxDecimalExponent) {
        return std::nullopt;
      }
    }
    exponent += negative ? -power : power;
  }
  if (i != text.size() || exponent > kMaxDecimalExponent || exponent < -2 * kMaxDecimalExponent) {
    return std::nullopt;
  }
  const cpp_int ten = boost::multiprecision::pow(
      cpp_int(10), static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  return exponent < 0 ? Rational(digits, ten) : Rational(digits * ten);
}

namespace {

// Checks the final degree before multiplying anything: degree 9 to the 60th would be 540, above
// 256. Constants and zero skip the check, as their degree does not grow. An exponent of 0 gives 1,
// even for a zero base.
std::optional<Polynomial> Power(const Polynomial& base, unsigned exponent) {
  if (base.Degree() > 0 && static_cast<long long>(base.Degree()) * exponent > kMaxExactDegree) {
    return std::nullopt;
  }
  Polynomial result = Polynomial::Constant(1);
  for (unsigned k = 0; k < exponent; ++k) {
    result = result * base;
  }
  return result;
}

bool WithinDegree(const ExactForm& form) {
  return form.factor.Degree() <= kMaxExactDegree && form.radicand.Degree() <= kMaxExactDegree;
}

// A form's value as a rational number, when it is one.
std::optional<Rational> ConstantOf(const ExactForm& form) {
  const std::optional<Polynomial> polynomial = form.AsPolynomial();
  if (!polynomial || !polynomial->IsConstant()) {
    return std::nullopt;
  }
  return polynomial->Coefficient(0);
}

// Only factors of the same root add up: x sqrt(x) + sqrt(x) becomes (x + 1) sqrt(x). Absolute
// values are refused, as |P| + |Q| is in general not |P + Q|.
std::optional<ExactForm> Sum(const ExactForm& a, const ExactForm& b, bool subtract) {
  if (a.absolute || b.absolute) {
    return std::nullopt;
  }
  const Polynomial right = subtract ? b.factor.Scaled(-1) : b.factor;
  // A zero operand fits beside any root, so it is dropped before the radicands are compared; 0 +
  // sqrt(x) would otherwise be refused, its radicands being 1 and x.
  if (a.factor.IsZero()) {
    return ExactForm{right, b.radicand, false};
  }
  if (b.factor.IsZero()) {
    return a;
  }
  if (!(a.radicand == b.radicand)) {
    return std::nullopt;
  }
  return ExactForm{a.factor + right, a.radicand, false};
}

std::optional<ExactForm> Product(const ExactForm& a, const ExactForm& b) {
  // |P| times a number at or above 0 is |cP|; times anything else it is no form of ours.
  if (a.absolute != b.absolute) {
    const ExactForm& absolute = a.absolute ? a : b;
    const std::optional<Rational> factor = ConstantOf(a.absolute ? b : a);
    if (!factor || *factor < 0) {
      return std::nullopt;
    }
    return ExactForm{absolute.factor.Scaled(*factor), absolute.radicand, true};
  }
  ExactForm product{a.factor * b.factor, a.radicand * b.radicand, a.absolute};
  // Equal roots multiply out, so sqrt(x) * sqrt(x) becomes the polynomial x and can serve later
  // steps that need one. Between two polynomials both radicands are 1 and this changes nothing.
  if (a.radicand == b.radicand) {
    product.factor = product.factor * a.radicand;
    product.radicand = Polynomial::Constant(1);
  }
  return product;
}

// Scales by the reciprocal, so the divisor must be a nonzero number. Under an absolute value it
// must also be positive: |P| / -2 has a sign outside the bars, which a form cannot hold.
std::optional<ExactForm> Quotient(const ExactForm& a, const ExactForm& b) {
  const std::optional<Rational> divisor = ConstantOf(b);
  if (!divisor || *divisor == 0 || (a.absolute && *divisor < 0)) {
    return std::nullopt;
  }
  return ExactForm{a.factor.Scaled(1 / *divisor), a.radicand, a.absolute};
}

// A whole power of a form, or half of one of a polynomial: (P sqrt R)^n and P^(k/2).
std::optional<ExactForm> Raised(const ExactForm& base, const ExactForm& exponentForm) {
  const std::optional<Rational> exponent = ConstantOf(exponentForm);
  if (!exponent || *exponent < 0) {
    return std::nullopt;
  }
  // Doubling makes whole numbers of whole and half exponents: 1.5 gives 3, while 1/3 gives 2/3 and
  // is refused. The limit of 128 halves also lets the numerator fit an unsigned below.
  const Rational twice = *exponent * 2;
  if (denominator(twice) != 1 || numerator(twice) > 2 * kMaxExactPower) {
    return std::nullopt;
  }
  const unsigned halves = numerator(twice).convert_to<unsigned>();
  if (halves % 2 == 1) {
    // P^(k/2) = P^((k - 1)/2) sqrt(P), for a plain polynomial P.
    const std::optional<Polynomial> polynomial = base.AsPolynomial();
    if (!polynomial) {
      return std::nullopt;
    }
    const std::optional<Polynomial> factor = Power(*polynomial, halves / 2);
    if (!factor) {
      return std::nullopt;
    }
    return ExactForm{*factor, *polynomial, false};
  }
  // Splits R^(n/2) into a polynomial and at most one root left over. For n = 3, n / 2 rounds down
  // to 1 and the result is P^3 R sqrt(R); for n = 2 it is P^2 R without a root.
  const unsigned n = halves / 2;
  const std::optional<Polynomial> factor = Power(base.factor, n);
  const std::optional<Polynomial> underRoot = Power(base.radicand, n / 2);
  if (!factor || !underRoot) {
    return std::nullopt;
  }
  // An even power of |P| is that power of P.
  const bool absolute = base.absolute && n % 2 == 1;
  ExactForm raised{*factor * *underRoot, n % 2 == 1 ? base.radicand : Polynomial::Constant(1),
                   absolute};
  return raised;
}

// Works on the factor and the flag alone, because a root is not below 0: |P sqrt(R)| = |P|
// sqrt(R). There is no form for -|P|, nor for the root of a value that already has a root or bars.
std::optional<ExactForm> Applied(Operation operation, const ExactForm& a) {
  switch (operation) {
    case Operation::kNegate:
      if (a.absolute) {
        return std::nullopt;
      }
      return ExactForm{a.factor.Scaled(-1), a.radicand, false};
    case Operation::kAbs:
      return ExactForm{a.factor, a.radicand, true};
    case Operation::kSqrt: {
      const std::optional<Polynomial> polynomial = a.AsPolynomial();
      if (!polynomial) {
        return std::nullopt;
      }
      return ExactForm{Polynomial::Constant(1), *polynomial, false};
    }
    default:
      return std::nullopt;
  }
}

std::optional<ExactForm> Applied(Operation operation, const ExactForm& a, const ExactForm& b) {
  switch (operation) {
    case Operation::kAdd:
      return Sum(a, b, false);
    case Operation::kSubtract:
      return Sum(a, b, true);
    case Operation::kMultiply:
      return Product(a, b);
    case Operation::kDivide:
      return Quotient(a, b);
    case Operation::kPower:
      return Raised(a, b);
    default:
      return std::nullopt;
  }
}

}  // namespace

Polynomial Polynomial::Constant(const Rational& value) {
  Polynomial constant;
  constant.coefficients_ = {value};
  constant.Trim();
  return constant;
}

Polynomial Polynomial::X() {
  Polynomial x;
  x.coefficients_ = {Rational(0), Rational(1)};
  return x;
}

Rational Polynomial::Coefficient(int k) const {
  return k >= 0 && k < static_cast<int>(coefficients_.size())
             ? coefficients_[static_cast<std::size_t>(k)]
             : Rational(0);
}

// Coefficient answers 0 past the shorter list, so the lengths may differ. Leading terms can
// cancel: (x + 1) - x leaves coefficients 1, 0 until Trim cuts them to 1.
Polynomial Polynomial::operator+(const Polynomial& other) const {
  Polynomial sum;
  sum.coefficients_.resize(std::max(coefficients_.size(), other.coefficients_.size()));
  for (std::size_t k = 0; k < sum.coefficients_.size(); ++k) {
    sum.coefficients_[k] =
        Coefficient(static_cast<int>(k)) + other.Coefficient(static_cast<int>(k));
  }
  sum.Trim();
  return sum;
}

Polynomial Polynomial::operator-(const Polynomial& other) const {
  return *this + other.Scaled(-1);
}

Polynomial Polynomial::operator*(const Polynomial& other) const {
  Polynomial product;
  // Zero has no coefficients and must leave before the size is worked out: for two empty lists, 0
  // + 0 - 1 would wrap around to a huge count.
  if (IsZero() || other.IsZero()) {
    return product;
  }
  product.coefficients_.resize(coefficients_.size() + other.coefficients_.size() - 1);
  for (std::size_t i = 0; i < coefficients_.size(); ++i) {
    for (std::size_t j = 0; j < other.coefficients_.size(); ++j) {
      product.coefficients_[i + j] += coefficients_[i] * other.coefficients_[j];
    }
  }
  product.Trim();
  return product;
}

Polynomial Polynomial::Scaled(const Rational& factor) const {
  Polynomial scaled = *this;
  for (Rational& c : scaled.coefficients_) {
    c *= factor;
  }
  scaled.Trim();
  return scaled;
}

// Sums c_k (b^(k+1) - a^(k+1)) / (k + 1); the running powers start at a and b, one ahead of k. For
// x^2 from 0 to 3 only k = 2 counts: 27 / 3 = 9.
Rational Polynomial::Integral(const Rational& a, const Rational& b) const {
  Rational integral = 0;
  Rational aPower = a;
  Rational bPower = b;
  for (std::size_t k = 0; k < coefficients_.size(); ++k) {
    integral += coefficients_[k] * (bPower - aPower) / static_cast<unsigned>(k + 1);
    aPower *= a;
    bPower *= b;
  }
  return integral;
}

void Polynomial::Trim() {
  while (!coefficients_.empty() && coefficients_.back() == 0) {
    coefficients_.pop_back();
  }
}

Polynomial ExactForm::Square() const {
  return factor * factor * radicand;
}

std::optional<Polynomial> ExactForm::AsPolynomial() const {
  if (absolute || !(radicand == Polynomial::Constant(1))) {
    return std::nullopt;
  }
  return factor;
}

std::optional<ExactForm> ReadExactForm(const Expression& formula) {
  std::vector<ExactForm> stack;
  for (const WrittenNode& node : formula.Written()) {
    std::optional<ExactForm> value;
    switch (node.operation) {
      case Operation::kNumber: {
        const std::optional<Rational> number = DecimalValue(node.decimal);
        if (number) {
          value = ExactForm{Polynomial::Constant(*number)};
        }
        break;
      }
      case Operation::kVariable:
        value = ExactForm{Polynomial::X()};
        break;
      default: {
        const int operands = OperandCount(node.operation);
        assert(stack.size() >= static_cast<std::size_t>(operands) &&
               "ReadExactForm: a written formula's operands come first");
        // The right operand was pushed last, so it comes off first, as a copy because the pop
        // destroys it. The left one is read in place and removed by the pop that both cases share.
        if (operands == 2) {
          const ExactForm right = stack.back();
          stack.pop_back();
          value = Applied(node.operation, stack.back(), right);
        } else {
          value = Applied(node.operation, stack.back());
        }
        stack.pop_back();
        break;
      }
    }
    // Checked after each node, so no form above the degree limit reaches the stack and one
    // operation can overshoot it only by a bounded amount.
    if (!value || !WithinDegree(*value)) {
      return std::nullopt;
    }
    stack.push_back(std::move(*value));
  }
  if (stack.size() != 1) {
    return std::nullopt;
  }
  return stack.back();
}

std::optional<Rational> ReadExactNumber(const Expression& formula) {
  const std::optional<ExactForm> form = ReadExactForm(formula);
  return form ? ConstantOf(*form) : std::nullopt;
}
