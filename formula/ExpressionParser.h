// Reads a typed formula in x into an Expression, as a student writes it, or says why it cannot.
//
// The language: the variable x, the constants pi (also typed π) and e, numbers, + - * / ^ and
// the superscripts ² and ³, unary minus, parentheses, |...| for the absolute value, √ before its
// operand and the functions abs, sqrt, exp, log and ln (both natural), sin, cos, tan, asin,
// acos, atan, sinh, cosh, tanh, min(a, b) and max(a, b). Blanks may stand anywhere between
// tokens. A product may be written without *, by putting its factors side by side: 2x,
// 3sin(x), x(1-x), (x+1)(x-1), 2pi x, 2 x, 2|x|.
//
// How the formula groups, as a textbook reader expects:
// - ^ binds tightest and groups to the right: 2^3^2 is 2^9, and its exponent may carry a minus
//   (2^-1 is 1/2). The exponent is one factor: x^2x is (x^2)x; write x^(2x) for the other.
// - A product written side by side binds as * does, and each of its factors is a power:
//   2x^2 is 2(x^2), and -x^2 is -(x^2), since the minus of a sign takes the whole power.
// - Where a side-by-side product directly follows the divisor of a /, people read it both
//   ways (1/2x as x/2 or as 1/(2x)), so it is refused, with both readings offered. So is an
//   exponent 1 divided by a number (x^1/3, meant as the root x^(1/3)), and a power after √x
//   (√x^3, under the root or over it).
// - A number only follows another factor through an operator: 2 3 and x2 are refused, as
//   slips for 23, 2.3 or x^2.
// - A name is read as a whole: sinx and pix are refused and the message offers sin(x) and
//   pi x. A function of one value takes it in parentheses or, as a book writes sin x, a single
//   number or x, pi or e without them; sin 2x and sin x^2 are refused with both readings, and
//   sin x cos x is a product. sin^2(x) and sin^2 x are (sin x)^2; sin^-1 is refused.
// - A leading + is refused, as before: a sign is only ever a minus.
// - A comma between two digits (3,5) is refused with the advice to write a decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formula/Expression.h"
#include "formula/ExpressionTokens.h"

struct ParsedExpression {
  // Set when the text is a formula.
  std::optional<Expression> expression;
  // Otherwise why not, in one line that names the place.
  TextRefusal refusal;
};

// Never throws; any text, with any bytes, gets an answer.
ParsedExpression ParseExpression(std::string_view text);

// Why a text longer than kMaxExpressionLength is refused, wherever it was typed (a field that
// holds no more tells it too, instead of cutting the text).
std::string ExpressionTooLongMessage();
