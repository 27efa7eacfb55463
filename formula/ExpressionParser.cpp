#include "formula/ExpressionParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "formula/IntervalFunctions.h"

namespace {

struct Function {
  std::string_view name;
  Operation operation;
  int arguments;
};

constexpr std::array<Function, 16> kFunctions = {{
    {"abs", Operation::kAbs, 1},   {"ln", Operation::kLog, 1},   {"sqrt", Operation::kSqrt, 1}, {"exp", Operation::kExp, 1},
    {"log", Operation::kLog, 1},   {"sin", Operation::kSin, 1},   {"cos", Operation::kCos, 1},
    {"tan", Operation::kTan, 1},   {"asin", Operation::kAsin, 1}, {"acos", Operation::kAcos, 1},
    {"atan", Operation::kAtan, 1}, {"sinh", Operation::kSinh, 1}, {"cosh", Operation::kCosh, 1},
    {"tanh", Operation::kTanh, 1}, {"min", Operation::kMin, 2},   {"max", Operation::kMax, 2},
}};

const Function* FindFunction(std::string_view name) {
  for (const Function& function : kFunctions) {
    if (function.name == name) {
      return &function;
    }
  }
  return nullptr;
}

bool IsValueName(std::string_view name) {
  return name == "x" || name == "pi" || name == "e";
}

// The name as a row of value names (pix is pi x), or empty when it is not one.
std::string AsProduct(std::string_view name) {
  std::string product;
  while (!name.empty()) {
    std::size_t length = name.substr(0, 2) == "pi" ? 2 : 1;
    if (!IsValueName(name.substr(0, length))) {
      return {};
    }
    product += (product.empty() ? "" : " ") + std::string(name.substr(0, length));
    name.remove_prefix(length);
  }
  return product;
}

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lowered;
}

std::string At(const Token& token) {
  return " at character " + std::to_string(token.position);
}

// Recursive descent over the tokens; every rule appends its nodes in postfix order. The first
// fault found stops the parse.
class Parser {
 public:
  Parser(std::string_view text, const std::vector<Token>& tokens) : text_(text), tokens_(tokens) {}

  ParsedExpression Parse() {
    ParsedExpression result;
    if (tokens_.size() == 1) {
      result.refusal = {"nothing is typed yet: type a formula in x, such as x^2", 0};
      return result;
    }
    if (Sum() && AtEnd()) {
      result.expression = std::move(expression_);
    } else {
      result.refusal = std::move(refusal_);
    }
    return result;
  }

 private:
  const Token& Peek() const { return tokens_[next_]; }
  const Token& Take() { return tokens_[next_++]; }

  bool Refuse(std::string message, std::size_t position) {
    refusal_ = {std::move(message), position};
    return false;
  }

  bool AtEnd() {
    const Token& token = Peek();
    switch (token.kind) {
      case TokenKind::kEnd:
        return true;
      case TokenKind::kClose:
        return Refuse("\")\"" + At(token) + " has no \"(\" to close", token.position);
      case TokenKind::kComma:
        return StrayComma(token);
      default:
        return Refuse(Quoted(token) + At(token) + " needs an operator before it, such as *",
                      token.position);
    }
  }

  bool StrayComma(const Token& token) {
    if (DecimalComma(token)) {
      return false;
    }
    return Refuse("\",\"" + At(token) +
                      " only separates the two values of min(a, b) and max(a, b)",
                  token.position);
  }

  // A comma right between two numbers, as 3,5, is the decimal comma of many countries.
  bool DecimalComma(const Token& comma) {
    const std::size_t index = static_cast<std::size_t>(&comma - tokens_.data());
    if (index == 0 || index + 1 >= tokens_.size()) {
      return false;
    }
    const Token& before = tokens_[index - 1];
    const Token& after = tokens_[index + 1];
    if (before.kind != TokenKind::kNumber || after.kind != TokenKind::kNumber ||
        before.end != comma.begin || after.begin != comma.end) {
      return false;
    }
    Refuse("\",\"" + At(comma) + ": write a decimal point, as " + std::string(before.text) + "." +
               std::string(after.text),
           comma.position);
    return true;
  }

  // sum := product (("+" | "-") product)*
  bool Sum() {
    if (!Product()) {
      return false;
    }
    while (Peek().kind == TokenKind::kPlus || Peek().kind == TokenKind::kMinus) {
      const Token& op = Take();
      if (!Product()) {
        return false;
      }
      expression_.AddOperation(
          op.kind == TokenKind::kPlus ? Operation::kAdd : Operation::kSubtract, op.position);
    }
    return true;
  }

  // Inside bars a bar after an operand closes them, so only outside them does it start a
  // factor written side by side (2|x|).
  bool StartsFactor(const Token& token) const {
    return token.kind == TokenKind::kName || token.kind == TokenKind::kOpen ||
           token.kind == TokenKind::kRoot || (token.kind == TokenKind::kBar && bars_ == 0);
  }

  // product := signed (("*" | "/") signed | power)*, the last a factor written side by side.
  bool Product() {
    const std::size_t first = next_;
    if (!Signed()) {
      return false;
    }
    std::size_t divide = 0;  // the index of the "/" whose divisor was the last factor, if any
    while (true) {
      const Token& token = Peek();
      if (token.kind == TokenKind::kTimes || token.kind == TokenKind::kDivide) {
        const std::size_t op = next_++;
        if (!Signed()) {
          return false;
        }
        expression_.AddOperation(
            token.kind == TokenKind::kTimes ? Operation::kMultiply : Operation::kDivide,
            token.position);
        divide = token.kind == TokenKind::kDivide ? op : 0;
      } else if (StartsFactor(token)) {
        const std::size_t factor = next_;
        if (!Power()) {
          return false;
        }
        if (divide != 0) {
          return TwoReadings(first, divide, factor);
        }
        expression_.AddOperation(Operation::kMultiply, token.position);
      } else {
        return true;
      }
    }
  }

  // A side-by-side factor after a divisor: the message offers both groupings, in the typed text.
  bool TwoReadings(std::size_t first, std::size_t divide, std::size_t factor) {
    const std::string left = Span(first, factor);
    const std::string numerator = Span(first, divide);
    const std::string denominator = Span(divide + 1, next_);
    const std::string multiplier = Span(factor, next_);
    return Refuse("\"" + Span(first, next_) + "\"" + At(tokens_[first]) +
                      " can be read two ways: write (" + left + ")" + multiplier + " or " +
                      numerator + "/(" + denominator + ")",
                  tokens_[first].position);
  }

  // The typed text from the token at `from` to the end of the one before `to`.
  std::string Span(std::size_t from, std::size_t to) const {
    return std::string(text_.substr(tokens_[from].begin, tokens_[to - 1].end - tokens_[from].begin));
  }

  // signed := "-" signed | power
  bool Signed() {
    const Token& token = Peek();
    if (token.kind == TokenKind::kMinus) {
      Take();
      if (!Signed()) {
        return false;
      }
      expression_.AddOperation(Operation::kNegate, token.position);
      return true;
    }
    return Power();
  }

  // power := primary ("^" signed)?
  bool Power() {
    const std::size_t base = next_;
    if (!Primary()) {
      return false;
    }
    if (Peek().kind == TokenKind::kPower) {
      const std::size_t op = next_;
      const Token& power = Take();
      if (!Signed()) {
        return false;
      }
      if (FractionExponent(base, op)) {
        return false;
      }
      expression_.AddOperation(Operation::kPower, power.position);
    }
    return true;
  }

  // x^1/3 is (x^1)/3 by the grouping, while nobody writes a power of 1: the one who typed it
  // meant the root x^(1/3). So an exponent typed as the number 1 and directly divided by a
  // number is refused with both readings. Other exponents over a number (x^2/4) keep the
  // grouping, as a book's formulas use it.
  bool FractionExponent(std::size_t base, std::size_t op) {
    const bool typedCaret = tokens_[op].text == "^";
    const bool exponentOne = next_ == op + 2 && tokens_[op + 1].kind == TokenKind::kNumber &&
                             tokens_[op + 1].value == 1.0;
    if (!typedCaret || !exponentOne || Peek().kind != TokenKind::kDivide ||
        tokens_[next_ + 1].kind != TokenKind::kNumber) {
      return false;
    }
    const std::string typedBase = Span(base, op);
    const std::string typedExponent = Span(op + 1, next_);
    const std::string typedDivisor = Span(next_ + 1, next_ + 2);
    Refuse("\"" + Span(base, next_ + 2) + "\"" + At(tokens_[base]) +
               " can be read two ways: write " + typedBase + "^(" + typedExponent + "/" +
               typedDivisor + ") or (" + typedBase + "^" + typedExponent + ")/" + typedDivisor,
           tokens_[base].position);
    return true;
  }

  // What is missing where an operand was expected, said of the token before it.
  bool MissingOperand(const Token& token) {
    if (next_ == 0) {
      return Refuse(Quoted(token) + At(token) + " has nothing before it", token.position);
    }
    const Token& before = tokens_[next_ - 1];
    if (before.kind == TokenKind::kOpen && token.kind == TokenKind::kClose) {
      return Refuse("the parentheses" + At(before) + " are empty", before.position);
    }
    switch (token.kind) {
      case TokenKind::kEnd:
      case TokenKind::kClose:
      case TokenKind::kComma:
        return Refuse(Quoted(before) + At(before) + " has nothing after it", before.position);
      default:
        return Refuse(Quoted(token) + At(token) + " has nothing before it", token.position);
    }
  }

  // primary := number | "x" | "pi" | "e" | function "(" arguments ")" | "(" sum ")"
  bool Primary() {
    const Token& token = Peek();
    switch (token.kind) {
      case TokenKind::kNumber:
        Take();
        expression_.AddNumber(token.value, token.low, token.high, token.position, token.text);
        return true;
      case TokenKind::kName:
        Take();
        return Name(token);
      case TokenKind::kOpen: {
        Take();
        if (!Enclosed()) {
          return false;
        }
        return Close(token);
      }
      case TokenKind::kBar: {
        Take();
        ++bars_;
        if (!Sum()) {
          return false;
        }
        --bars_;
        return CloseBar(token);
      }
      case TokenKind::kRoot:
        Take();
        return Root(token);
      default:
        return MissingOperand(token);
    }
  }

  // A sum inside parentheses, where bars start afresh: (|x| |x - 1|) is a product.
  bool Enclosed() {
    const int outside = bars_;
    bars_ = 0;
    const bool read = Sum();
    bars_ = outside;
    return read;
  }

  // The "|" that closes the "|" given: the absolute value of what stands between them.
  bool CloseBar(const Token& open) {
    const Token& token = Peek();
    if (token.kind == TokenKind::kBar) {
      Take();
      expression_.AddOperation(Operation::kAbs, open.position);
      return true;
    }
    if (token.kind == TokenKind::kEnd) {
      return Refuse("the \"|\"" + At(open) + " is never closed", open.position);
    }
    return AtEnd();
  }

  static bool StartsPrimary(const Token& token) {
    switch (token.kind) {
      case TokenKind::kNumber:
      case TokenKind::kName:
      case TokenKind::kOpen:
      case TokenKind::kBar:
      case TokenKind::kRoot:
        return true;
      default:
        return false;
    }
  }

  // √ takes the one primary after it (√x, √2, √(x + 1)). A power after that primary could be
  // under the root or over it, as the book's overline would show, so it is refused.
  bool Root(const Token& root) {
    const std::size_t rootIndex = next_ - 1;
    if (!StartsPrimary(Peek())) {
      return Refuse(Quoted(root) + At(root) + " needs its value right after it, as " + std::string(root.text) + "x or " +
                        std::string(root.text) + "(x + 1)",
                    root.position);
    }
    const std::size_t operand = next_;
    if (!Primary()) {
      return false;
    }
    if (Peek().kind == TokenKind::kPower) {
      const std::size_t power = next_;
      Take();
      if (!Signed()) {
        return false;
      }
      const std::string under = Span(operand, power);
      const std::string exponent = Span(power, next_);
      return Refuse("\"" + Span(rootIndex, next_) + "\"" + At(root) + " can be read two ways: write " +
                        std::string(root.text) + "(" + under + exponent + ") or (" +
                        std::string(root.text) + under + ")" + exponent,
                    root.position);
    }
    expression_.AddOperation(Operation::kSqrt, root.position);
    return true;
  }

  // The ")" that closes the "(" given.
  bool Close(const Token& open) {
    const Token& token = Peek();
    if (token.kind == TokenKind::kClose) {
      Take();
      return true;
    }
    if (token.kind == TokenKind::kEnd) {
      return Refuse("the \"(\"" + At(open) + " is never closed", open.position);
    }
    if (token.kind == TokenKind::kComma) {
      return StrayComma(token);
    }
    return AtEnd();
  }

  bool Name(const Token& token) {
    const std::size_t nameIndex = next_ - 1;
    const std::string_view name = token.text;
    if (name == "x") {
      expression_.AddVariable(token.position);
      return true;
    }
    if (name == "pi" || name == "e") {
      // pi is the nearest double, so that pi/4 typed is measured and written as the true
      // quarter turn (the mesh keeps its own ten-digit angles); its bounds hold the true pi.
      const bool pi = name == "pi";
      const Interval bounds = pi ? Pi() : E();
      expression_.AddNumber(pi ? std::numbers::pi : std::numbers::e, bounds.lower(),
                            bounds.upper(), token.position, {});
      return true;
    }
    const Function* function = FindFunction(name);
    if (function == nullptr) {
      return UnknownName(token);
    }
    std::optional<Token> power;
    if (function->arguments == 1 && Peek().kind == TokenKind::kPower) {
      if (!FunctionPower(token, *function)) {
        return false;
      }
      power = tokens_[next_ - 1];
    }
    const Token& open = Peek();
    if (open.kind != TokenKind::kOpen) {
      if (function->arguments != 1) {
        return WrongCount(token, *function);
      }
      if (!IsSingleValue(open)) {
        return Refuse(Span(nameIndex, next_) + At(token) + " takes its value in parentheses: " +
                          Span(nameIndex, next_) + "(x)",
                      token.position);
      }
      if (!BareArgument(nameIndex)) {
        return false;
      }
    } else if (!Arguments(token, *function)) {
      return false;
    }
    expression_.AddOperation(function->operation, token.position);
    if (power) {
      expression_.AddNumber(power->value, power->low, power->high, power->position, power->text);
      expression_.AddOperation(Operation::kPower, power->position);
    }
    return true;
  }

  // sin^2(x) is the book's (sin x)^2: a power written between the name and its value, a whole
  // number of at least 1. sin^-1 is refused, since a book means the inverse by it.
  bool FunctionPower(const Token& token, const Function& function) {
    const std::string name(function.name);
    Take();
    const Token& exponent = Peek();
    if (exponent.kind == TokenKind::kMinus) {
      const std::string inverse = FindFunction("a" + name) != nullptr
                                      ? "a" + name + "(x) for the inverse, or "
                                      : "";
      return Refuse(name + At(token) + " with a negative power reads as an inverse: write " + inverse +
                        name + "(x)^-1 for the reciprocal",
                    token.position);
    }
    if (exponent.kind != TokenKind::kNumber || exponent.value < 1.0 ||
        exponent.value != std::floor(exponent.value)) {
      return Refuse(name + At(token) + " takes a whole number as its power, as " + name +
                        "^2(x) for " + name + "(x)^2",
                    token.position);
    }
    Take();
    return true;
  }

  // A value a function may take without parentheses, as a book writes sin x: one number or x,
  // pi or e.
  static bool IsSingleValue(const Token& token) {
    return token.kind == TokenKind::kNumber ||
           (token.kind == TokenKind::kName && IsValueName(token.text));
  }

  // sin x: the function of the single value after it. A power or a further factor after that
  // value (sin x^2, sin 2x, sin x(1 - x)) could belong inside or outside, so it is refused with
  // both readings; a function after it is a product, as the book's sin x cos x.
  bool BareArgument(std::size_t nameIndex) {
    const std::size_t argument = next_;
    if (!Primary()) {
      return false;
    }
    const std::size_t rest = next_;
    const Token& after = Peek();
    const bool furtherFactor =
        after.kind == TokenKind::kOpen || after.kind == TokenKind::kRoot ||
        (after.kind == TokenKind::kBar && bars_ == 0) ||
        (after.kind == TokenKind::kName && IsValueName(after.text));
    if (after.kind == TokenKind::kPower) {
      Take();
      if (!Signed()) {
        return false;
      }
    } else if (furtherFactor) {
      if (!Power()) {
        return false;
      }
    } else {
      return true;
    }
    const std::string function = Span(nameIndex, argument);
    const std::string value = Span(argument, rest);
    const std::string separator = after.kind == TokenKind::kPower ? "" : " ";
    return Refuse("\"" + Span(nameIndex, next_) + "\"" + At(tokens_[nameIndex]) +
                      " can be read two ways: write " + function + "(" + Span(argument, next_) +
                      ") or " + function + "(" + value + ")" + separator + Span(rest, next_),
                  tokens_[nameIndex].position);
  }

  // "(" arguments ")" of a function, as many as it takes.
  bool Arguments(const Token& token, const Function& function) {
    const Token& open = Take();
    for (int argument = 0; argument < function.arguments; ++argument) {
      if (argument > 0) {
        if (Peek().kind != TokenKind::kComma) {
          return WrongCount(token, function);
        }
        Take();
      }
      if (!Enclosed()) {
        return false;
      }
    }
    if (Peek().kind == TokenKind::kComma) {
      if (DecimalComma(Peek())) {
        return false;
      }
      return WrongCount(token, function);
    }
    return Close(open);
  }

  bool WrongCount(const Token& token, const Function& function) {
    const std::string name(function.name);
    return Refuse(function.arguments == 1
                      ? name + At(token) + " takes one value: " + name + "(x)"
                      : name + At(token) + " takes two values: " + name + "(a, b)",
                  token.position);
  }

  bool UnknownName(const Token& token) {
    const std::string_view name = token.text;
    const std::string quoted = Quoted(token) + At(token);
    if (Peek().kind == TokenKind::kOpen) {
      return Refuse(quoted + " is not a function this field knows", token.position);
    }
    for (const Function& function : kFunctions) {
      const std::string_view rest = name.substr(std::min(name.size(), function.name.size()));
      if (name.substr(0, function.name.size()) == function.name && !AsProduct(rest).empty() &&
          function.arguments == 1) {
        return Refuse(quoted + " is not a name: write " + std::string(function.name) + "(" +
                          AsProduct(rest) + ")",
                      token.position);
      }
    }
    const std::string product = AsProduct(name);
    if (!product.empty()) {
      return Refuse(quoted + " is not a name: write " + product + " for a product", token.position);
    }
    const std::string lowered = Lowered(name);
    if (lowered != name && (IsValueName(lowered) || FindFunction(lowered) != nullptr)) {
      return Refuse(quoted + " is not known: names are written in small letters, as " + lowered,
                    token.position);
    }
    return Refuse(quoted + " is not known: the variable is x", token.position);
  }

  std::string_view text_;
  const std::vector<Token>& tokens_;
  std::size_t next_ = 0;
  Expression expression_;
  TextRefusal refusal_;
  int bars_ = 0;  // how many "|" are open and not yet closed, since the last "("
};

}  // namespace

std::string ExpressionTooLongMessage() {
  return "the formula is longer than " + std::to_string(kMaxExpressionLength) + " characters";
}

ParsedExpression ParseExpression(std::string_view text) {
  ParsedExpression result;
  if (text.size() > kMaxExpressionLength) {
    result.refusal = {ExpressionTooLongMessage(), 0};
    return result;
  }
  const Tokens tokens = Tokenize(text);
  if (tokens.refusal) {
    result.refusal = *tokens.refusal;
    return result;
  }
  return Parser(text, tokens.tokens).Parse();
}
