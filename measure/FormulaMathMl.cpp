/*
 * Builds MathML from pieces that carry their markup together with how tightly it binds and how it
 * begins. FormulaMathMl walks the written nodes in postfix order with a stack: numbers and
 * variables push a piece, and an operator replaces its operands by the piece Unary or Binary makes
 * of them. NeedsParentheses judges an operand by the fields it recorded, so a new operation must
 * set binding, leadingSign and leadingNumeral as well as the markup. PolynomialMathMl works from
 * coefficients instead, but returns the same kind of piece.
 */
#include "measure/FormulaMathMl.h"

#include <cassert>
#include <utility>
#include <vector>

namespace measure {
namespace {

// The invisible operators MathML asks for between a factor and the next, and between a
// function's name and its argument; the dot where a numeral follows.
constexpr const char* kInvisibleTimes = "&#x2062;";
constexpr const char* kApplyFunction = "&#x2061;";
constexpr const char* kDot = "&#x22C5;";
constexpr const char* kMinus = "&#x2212;";
constexpr const char* kPi = "&#x3C0;";

}  // namespace

// One pass over the characters, so the ampersand of an entity just written is not escaped again.
// The apostrophe passes unchanged, so an attribute holding the result must be in double quotes.
std::string MathEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// The markup goes in unescaped, because callers pass entities such as the minus sign; MathElement
// would turn their ampersand into visible text.
std::string Operator(const char* markup) { return std::string("<mo>") + markup + "</mo>"; }

std::string Parenthesised(const std::string& inner) {
  return MathRow(Operator("(") + inner + Operator(")"));
}

// Null for an operation that is not written as a named function; the callers then show a question
// mark.
const char* FunctionName(Operation operation) {
  switch (operation) {
    case Operation::kExp: return "exp";
    case Operation::kLog: return "ln";
    case Operation::kSin: return "sin";
    case Operation::kCos: return "cos";
    case Operation::kTan: return "tan";
    case Operation::kAsin: return "asin";
    case Operation::kAcos: return "acos";
    case Operation::kAtan: return "atan";
    case Operation::kSinh: return "sinh";
    case Operation::kCosh: return "cosh";
    case Operation::kTanh: return "tanh";
    case Operation::kMin: return "min";
    case Operation::kMax: return "max";
    default: return nullptr;
  }
}

// The sign is tested apart from the binding: -x binds as a product and could stand as a factor,
// yet a times -x needs parentheses to keep two operators from meeting.
bool NeedsParentheses(const MathPiece& piece, MathBinding binding, bool signAllowed) {
  return piece.binding < binding || (piece.leadingSign && !signAllowed);
}

MathPiece Product(const MathPiece& left, const MathPiece& right) {
  // With right = 3 + x the piece starts with a numeral but binds as a sum, so it gets parentheses
  // and an invisible times: 2(3 + x). With right = 3 a dot is written.
  MathPiece piece;
  // A factor in parentheses is told from the one before it without a dot.
  const bool dot = right.leadingNumeral && !NeedsParentheses(right, MathBinding::kProduct, false);
  piece.markup = MathRow(MathGrouped(left, MathBinding::kProduct) +
                         Operator(dot ? kDot : kInvisibleTimes) +
                         MathGrouped(right, MathBinding::kProduct, false));
  piece.binding = MathBinding::kProduct;
  // The left factor comes first, so its beginning is the product's: in a - (-b c) the sign passed
  // on here is what brings the parentheses.
  piece.leadingSign = left.leadingSign;
  piece.leadingNumeral = left.leadingNumeral;
  return piece;
}

MathPiece Binary(Operation operation, const MathPiece& left, const MathPiece& right) {
  MathPiece piece;
  switch (operation) {
    case Operation::kAdd:
    case Operation::kSubtract:
      // The right side of a minus must bind as a product, so a - (b + c) keeps its parentheses,
      // while a + (b + c) can lose them without changing the value.
      piece.markup = MathRow(
          MathGrouped(left, MathBinding::kSum) +
          Operator(operation == Operation::kAdd ? "+" : kMinus) +
          MathGrouped(right, operation == Operation::kAdd ? MathBinding::kSum : MathBinding::kProduct,
                      false));
      piece.binding = MathBinding::kSum;
      piece.leadingSign = left.leadingSign;
      piece.leadingNumeral = left.leadingNumeral;
      return piece;
    case Operation::kMultiply:
      return Product(left, right);
    case Operation::kDivide:
      // The bar groups both parts, so neither needs parentheses, and a minus in the numerator does
      // not count as a leading sign. The product binding still makes a fraction that is a power's
      // base parenthesised.
      piece.markup = "<mfrac>" + MathRow(left.markup) + MathRow(right.markup) + "</mfrac>";
      piece.binding = MathBinding::kProduct;
      piece.leadingNumeral = true;
      return piece;
    case Operation::kPower:
      // The base must be an atom, so (x^2)^3 and (-x)^2 keep their parentheses, while the raised
      // exponent needs none. A negated base is thus already enclosed, and leadingSign can stay
      // false.
      piece.markup = "<msup>" + MathGrouped(left, MathBinding::kAtom) + MathRow(right.markup) +
                     "</msup>";
      piece.binding = MathBinding::kPower;
      piece.leadingNumeral = left.leadingNumeral;
      return piece;
    default: {
      // min and max, the only functions of two arguments.
      const char* name = FunctionName(operation);
      piece.markup = MathRow(MathElement("mi", name != nullptr ? name : "?") +
                             Operator(kApplyFunction) +
                             Parenthesised(left.markup + Operator(",") + right.markup));
      return piece;
    }
  }
}

MathPiece Unary(Operation operation, const MathPiece& operand) {
  MathPiece piece;
  switch (operation) {
    case Operation::kNegate:
      // Asking for a power leaves -x^2 bare but writes -(a b) and -(-x) with parentheses.
      piece.markup = MathRow(Operator(kMinus) + MathGrouped(operand, MathBinding::kPower, false));
      piece.binding = MathBinding::kProduct;
      piece.leadingSign = true;
      return piece;
    case Operation::kAbs:
      // The bars enclose the operand as the root sign and a function's parentheses do below, so
      // the piece keeps the default atom binding.
      piece.markup = MathRow(Operator("|") + operand.markup + Operator("|"));
      return piece;
    case Operation::kSqrt:
      piece.markup = "<msqrt>" + operand.markup + "</msqrt>";
      return piece;
    default: {
      const char* name = FunctionName(operation);
      piece.markup = MathRow(MathElement("mi", name != nullptr ? name : "?") +
                             Operator(kApplyFunction) + Parenthesised(operand.markup));
      return piece;
    }
  }
}

MathPiece Numeral(const std::string& digits) {
  MathPiece piece;
  piece.markup = MathElement("mn", digits);
  piece.leadingNumeral = true;
  return piece;
}

}  // namespace

std::string MathElement(const char* name, const std::string& text) {
  return std::string("<") + name + ">" + MathEscaped(text) + "</" + name + ">";
}

std::string MathRow(const std::string& inner) { return "<mrow>" + inner + "</mrow>"; }

std::string MathGrouped(const MathPiece& piece, MathBinding binding, bool signAllowed) {
  return NeedsParentheses(piece, binding, signAllowed) ? Parenthesised(piece.markup) : piece.markup;
}

MathPiece FormulaMathMl(const Expression& formula, char variable) {
  std::vector<MathPiece> stack;
  for (const WrittenNode& node : formula.Written()) {
    const int operands = OperandCount(node.operation);
    // Too few operands would make the back() calls below read an empty stack; the assert guards
    // this only in builds that keep asserts.
    assert(static_cast<int>(stack.size()) >= operands &&
           "FormulaMathMl: the written nodes are in postfix order");
    if (node.operation == Operation::kNumber) {
      if (!node.decimal.empty()) {
        stack.push_back(Numeral(node.decimal));
      } else {
        // The constants without a decimal: pi, and e below it.
        MathPiece constant;
        // Neither constant sets leadingNumeral, so 2 times pi is joined without a dot. The markup
        // is put together by hand because MathElement would escape the entity.
        constant.markup = node.low > 3.0 ? std::string("<mi>") + kPi + "</mi>" : "<mi>e</mi>";
        stack.push_back(std::move(constant));
      }
    } else if (node.operation == Operation::kVariable) {
      MathPiece piece;
      // The name shown is the caller's, whatever the formula was read in: a curve in y that was
      // read as a formula in x is displayed in y this way.
      piece.markup = MathElement("mi", std::string(1, variable));
      stack.push_back(std::move(piece));
    } else if (operands == 2) {
      // The right operand was pushed last, so it comes off first; swapping the two would turn a -
      // b into b - a.
      MathPiece right = std::move(stack.back());
      stack.pop_back();
      stack.back() = Binary(node.operation, stack.back(), right);
    } else {
      stack.back() = Unary(node.operation, stack.back());
    }
  }
  assert(stack.size() == 1 && "FormulaMathMl: a formula is one operand");
  return stack.empty() ? MathPiece{} : stack.back();
}

MathPiece PolynomialMathMl(const Polynomial& polynomial, char variable) {
  // The loop below skips zero coefficients and would leave an empty row for the zero polynomial.
  if (polynomial.IsZero()) {
    return Numeral("0");
  }
  MathPiece piece;
  std::string markup;
  int terms = 0;
  for (int k = 0; k <= polynomial.Degree(); ++k) {
    const Rational coefficient = polynomial.Coefficient(k);
    if (coefficient == 0) {
      continue;
    }
    const bool negative = coefficient < 0;
    // The numerator is taken without its sign, which is written as the operator before the term:
    // -3/2 at k = 2 gives a minus, then 3x^2 over 2.
    const std::string top = boost::multiprecision::cpp_int(abs(numerator(coefficient))).str();
    const std::string bottom = denominator(coefficient).str();
    // Counts terms written, not powers: x - x^2 begins at k = 1 and must not start with a plus.
    if (terms == 0) {
      piece.leadingSign = negative;
      // A bare x or x^2 does not start with a numeral, but x/4 counts as one because it is drawn
      // as a fraction.
      piece.leadingNumeral = !negative && (k == 0 || top != "1" || bottom != "1");
      markup += negative ? Operator(kMinus) : "";
    } else {
      markup += Operator(negative ? kMinus : "+");
    }
    ++terms;
    const std::string x = MathElement("mi", std::string(1, variable));
    const std::string power = k == 0   ? ""
                              : k == 1 ? x
                                       : "<msup>" + x + MathElement("mn", std::to_string(k)) +
                                             "</msup>";
    // A numerator of 1 is dropped before a power, so 1/4 at k = 4 becomes x^4 over 4, but is kept
    // for the constant term.
    std::string term = power.empty()  ? MathElement("mn", top)
                       : top == "1"   ? power
                                      : MathRow(MathElement("mn", top) + Operator(kInvisibleTimes) +
                                                power);
    if (bottom != "1") {
      term = "<mfrac>" + MathRow(term) + MathElement("mn", bottom) + "</mfrac>";
    }
    markup += term;
  }
  piece.markup = MathRow(markup);
  // A single term counts as a product even when it is a bare power; that can add parentheses
  // around it but not lose needed ones.
  piece.binding = terms > 1 ? MathBinding::kSum : MathBinding::kProduct;
  return piece;
}

}  // namespace measure
