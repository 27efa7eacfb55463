// Formulas as MathML presentation markup, which the browsers draw natively: a typed formula
// from its reading as written (Expression::Written, nothing folded), a polynomial from its
// coefficients. Every text put in the markup is escaped, so a formula can never add an element.
#pragma once

#include <string>

#include "formula/ExactForm.h"
#include "formula/Expression.h"

namespace measure {

// How tightly a piece of markup binds, for the parentheses a neighbour needs around it.
enum class MathBinding { kSum = 1, kProduct = 2, kPower = 3, kAtom = 4 };

struct MathPiece {
  std::string markup;       // one element (an mrow where it is several)
  MathBinding binding = MathBinding::kAtom;
  bool leadingSign = false;  // starts with a minus: a sum's or product's right operand needs ()
  // Starts with a numeral or is a fraction: a factor before it is joined by a dot, so that 2 3
  // and 2 1/3 cannot read as 23 and a mixed number.
  bool leadingNumeral = false;
};

// The formula as written, its variable shown as `variable`.
MathPiece FormulaMathMl(const Expression& formula, char variable);
// A polynomial from the lowest power up, as PolynomialText writes it: 1 - 2x^2 + x^4/4.
MathPiece PolynomialMathMl(const Polynomial& polynomial, char variable);

// The piece in parentheses where it binds less tightly than `binding`, or starts with a sign
// where `signAllowed` is false.
std::string MathGrouped(const MathPiece& piece, MathBinding binding, bool signAllowed = true);
// The text with &, <, > and " as their entities: for an element's text or an attribute's value.
std::string MathEscaped(const std::string& text);
// An element of text: <mi>x</mi>, <mn>2</mn>, <mo>+</mo>, the text escaped.
std::string MathElement(const char* name, const std::string& text);
std::string MathRow(const std::string& inner);

}  // namespace measure
