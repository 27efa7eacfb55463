// A typed formula read exactly, where it can be: the value P(x) sqrt(R(x)), or its absolute
// value, with P and R polynomials in x of rational coefficients (R is 1 for a polynomial). The
// numbers are the decimals as typed, so 0.1 is one tenth, not the double nearest it. This is
// what a book's exercise is made of (x^2, sqrt(x), x sqrt(4 - x^2), |x - 1|), and the square of
// any such value is a polynomial, whose integral over rational ends is a rational number: the
// exact volume that a book prints as 8 pi.
//
// A formula with anything else (pi, e, sin, exp, log, min, max, a power that is neither a whole
// number nor half of one, a division by anything but a number, a sum of different roots, the
// fourth root) has no exact form: the reader answers none rather than a near one.
//
// The roots and powers are read as the evaluation computes them where it has a value; a region
// is accepted only where it is finite everywhere (model/Region.h), so a root's radicand is at
// or above 0 wherever the form is used.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "formula/Expression.h"

using Rational = boost::multiprecision::cpp_rational;

// The highest degree a polynomial may reach while a formula is read; beyond it the formula has
// no exact form, so that a power such as (x^9 + 1)^60 cannot make the reader slow.
constexpr int kMaxExactDegree = 256;

class Polynomial {
 public:
  Polynomial() = default;  // zero
  static Polynomial Constant(const Rational& value);
  static Polynomial X();

  int Degree() const { return static_cast<int>(coefficients_.size()) - 1; }  // -1 for zero
  bool IsZero() const { return coefficients_.empty(); }
  bool IsConstant() const { return coefficients_.size() <= 1; }
  // The coefficient of x^k, 0 beyond the degree.
  Rational Coefficient(int k) const;

  Polynomial operator+(const Polynomial& other) const;
  Polynomial operator-(const Polynomial& other) const;
  Polynomial operator*(const Polynomial& other) const;
  Polynomial Scaled(const Rational& factor) const;
  bool operator==(const Polynomial& other) const = default;

  // The integral from a to b.
  Rational Integral(const Rational& a, const Rational& b) const;

 private:
  void Trim();
  std::vector<Rational> coefficients_;  // of x^0 upward, the highest not zero
};

struct ExactForm {
  Polynomial factor;
  Polynomial radicand = Polynomial::Constant(1);
  bool absolute = false;  // the value is |factor| sqrt(radicand)

  // The square of the value: factor^2 radicand.
  Polynomial Square() const;
  // The value itself when it is a polynomial: no root, no absolute value.
  std::optional<Polynomial> AsPolynomial() const;
};

// The formula's exact form, or none (see above).
std::optional<ExactForm> ReadExactForm(const Expression& formula);
// The exact value of an unsigned decimal text as a formula's number is typed (2, 2.5, .5, 2e-3),
// or none for another text or an exponent beyond a few hundred.
std::optional<Rational> DecimalValue(std::string_view text);

// A formula without x as a rational number (1/3, 0.25, 2^-1), or none.
std::optional<Rational> ReadExactNumber(const Expression& formula);
