/*
 * Turns formula text into an Expression, or into one message with a character position.
 * ParseExpression checks the length, has Tokenize cut the text, and hands the tokens to a Parser
 * that serves one parse. The grammar rules call one another from the loosest binding to the
 * tightest, Sum, Product, Signed, Power and Primary, which returns to Sum inside parentheses. They
 * share the index next_, and a rule adds its operation after its operands, so x+2*3 reaches the
 * builder as x, 2, 3, *, +. A rule that returns false has stored its message, and its callers must
 * return at once.
 */
#include "model/ExpressionParser.h"

#include <array>
#include <cctype>
#include <numbers>
#include <string>
#include <utility>

namespace {

struct Function {
  std::string_view name;
  Operation operation;
  int arguments;
};

// The size must grow with the list. A function added here is parsed and suggested without further
// code if it takes one or two values, the counts WrongCount has wording for.
constexpr std::array<Function, 15> kFunctions = {{
    {"abs", Operation::kAbs, 1},   {"sqrt", Operation::kSqrt, 1}, {"exp", Operation::kExp, 1},
    {"log", Operation::kLog, 1},   {"sin", Operation::kSin, 1},   {"cos", Operation::kCos, 1},
    {"tan", Operation::kTan, 1},   {"asin", Operation::kAsin, 1}, {"acos", Operation::kAcos, 1},
    {"atan", Operation::kAtan, 1}, {"sinh", Operation::kSinh, 1}, {"cosh", Operation::kCosh, 1},
    {"tanh", Operation::kTanh, 1}, {"min", Operation::kMin, 2},   {"max", Operation::kMax, 2},
}};

// The match is exact and case-sensitive. nullptr sends Name on to UnknownName.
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
    // "pi" is tried before a single letter, and no reading is lost, since p alone is no value
    // name. pix gives "pi" and then "x", joined as "pi x"; x2 stops at the 2 and gives the empty
    // result.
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
    // std::tolower is undefined for a negative char value, hence the cast.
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
  // Neither is copied, so the text and the token list must outlive the parser.
  Parser(std::string_view text, const std::vector<Token>& tokens) : text_(text), tokens_(tokens) {}

  ParsedExpression Parse() {
    ParsedExpression result;
    // The list ends with kEnd, so one token means an empty or blank text. Answering here also
    // keeps MissingOperand from meeting kEnd as the first token.
    if (tokens_.size() == 1) {
      result.refusal = {"nothing is typed yet: type a formula in x, such as x^2", 0};
      return result;
    }
    // Sum stops at the first token it cannot use, so success needs AtEnd as well: in 2 3 Sum
    // accepts the 2 and AtEnd refuses the 3.
    if (Sum() && AtEnd()) {
      result.expression = std::move(expression_);
    } else {
      result.refusal = std::move(refusal_);
    }
    return result;
  }

 private:
  // Needs no bounds check as long as no rule takes kEnd, the last token; next_ then cannot pass
  // it.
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
        // What gets here is a number, since the rules under Sum have taken operators, names and
        // "(" before.
        return Refuse(Quoted(token) + At(token) + " needs an operator before it, such as *",
                      token.position);
    }
  }

  bool StrayComma(const Token& token) {
    return Refuse("\",\"" + At(token) +
                      " only separates the two values of min(a, b) and max(a, b)",
                  token.position);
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
      // Adding the operation right after its second operand groups to the left: 5-2-1 is (5-2)-1.
      expression_.AddOperation(
          op.kind == TokenKind::kPlus ? Operation::kAdd : Operation::kSubtract, op.position);
    }
    return true;
  }

  // A number is left out, so 2 3 ends the product and is refused; a minus is left out, so 2 -x is
  // a subtraction.
  static bool StartsFactor(const Token& token) {
    return token.kind == TokenKind::kName || token.kind == TokenKind::kOpen;
  }

  // product := signed (("*" | "/") signed | power)*, the last a factor written side by side.
  bool Product() {
    const std::size_t first = next_;
    if (!Signed()) {
      return false;
    }
    // 0 can stand for none because a "/" has at least one token before it.
    std::size_t divide = 0;  // the index of the "/" whose divisor was the last factor, if any
    while (true) {
      const Token& token = Peek();
      if (token.kind == TokenKind::kTimes || token.kind == TokenKind::kDivide) {
        const std::size_t op = next_++;
        // After a written operator a sign is allowed, as in 2*-x; a side-by-side factor goes
        // straight to Power.
        if (!Signed()) {
          return false;
        }
        expression_.AddOperation(
            token.kind == TokenKind::kTimes ? Operation::kMultiply : Operation::kDivide,
            token.position);
        // A * clears the mark, so 1/2*3x is accepted as ((1/2)*3)x while 1/2x is refused.
        divide = token.kind == TokenKind::kDivide ? op : 0;
      } else if (StartsFactor(token)) {
        const std::size_t factor = next_;
        if (!Power()) {
          return false;
        }
        // Tested after Power, so that next_ stands past the whole factor and the message can quote
        // it, as x^2 in 1/2x^2.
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
    // Covers the tokens from the first index up to but not including the second. It cuts the typed
    // text, so blanks and a typed π show as they were entered.
    auto span = [this](std::size_t from, std::size_t to) {
      return std::string(text_.substr(tokens_[from].begin, tokens_[to - 1].end - tokens_[from].begin));
    };
    // For 1/2x, first is 0, divide 1, factor 3 and next_ 4. That gives left 1/2, numerator 1,
    // denominator 2x and multiplier x, so the message offers (1/2)x or 1/(2x).
    const std::string left = span(first, factor);
    const std::string numerator = span(first, divide);
    const std::string denominator = span(divide + 1, next_);
    const std::string multiplier = span(factor, next_);
    return Refuse("\"" + span(first, next_) + "\"" + At(tokens_[first]) +
                      " can be read two ways: write (" + left + ")" + multiplier + " or " +
                      numerator + "/(" + denominator + ")",
                  tokens_[first].position);
  }

  // signed := "-" signed | power
  bool Signed() {
    const Token& token = Peek();
    if (token.kind == TokenKind::kMinus) {
      Take();
      // The recursion accepts --x. The negation is added once the whole power is parsed, which
      // makes -x^2 mean -(x^2).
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
    if (!Primary()) {
      return false;
    }
    // One test is enough: the exponent goes through Signed back into Power, which takes a further
    // ^. 2^3^2 adds 2, 3, 2, ^, ^, so 3^2 is computed first.
    if (Peek().kind == TokenKind::kPower) {
      const Token& op = Take();
      if (!Signed()) {
        return false;
      }
      expression_.AddOperation(Operation::kPower, op.position);
    }
    return true;
  }

  // What is missing where an operand was expected, said of the token before it.
  bool MissingOperand(const Token& token) {
    // Also guards the index below, which would otherwise be read before the first token. *x ends
    // here.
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
        expression_.AddNumber(token.value, token.position);
        return true;
      case TokenKind::kName:
        Take();
        return Name(token);
      case TokenKind::kOpen: {
        Take();
        if (!Sum()) {
          return false;
        }
        return Close(token);
      }
      default:
        return MissingOperand(token);
    }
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
    // kEnd was handled above, so AtEnd can only refuse here: (2 3) gets the message about a
    // missing operator.
    return AtEnd();
  }

  // The name is already taken, so Peek gives the token after it. For x a following "(" is left to
  // Product, which makes x(1-x) a product and not a call.
  bool Name(const Token& token) {
    const std::string_view name = token.text;
    if (name == "x") {
      expression_.AddVariable(token.position);
      return true;
    }
    if (name == "pi" || name == "e") {
      // pi is the nearest double, so that pi/4 typed is measured and written as the true
      // quarter turn (the mesh keeps its own ten-digit angles).
      expression_.AddNumber(name == "pi" ? std::numbers::pi : std::numbers::e, token.position);
      return true;
    }
    const Function* function = FindFunction(name);
    if (function == nullptr) {
      return UnknownName(token);
    }
    const Token& open = Peek();
    if (open.kind != TokenKind::kOpen) {
      return Refuse(std::string(name) + At(token) + " takes its value in parentheses: " +
                        std::string(name) + "(x)",
                    token.position);
    }
    Take();
    for (int argument = 0; argument < function->arguments; ++argument) {
      if (argument > 0) {
        // min(1) fails here, where a comma must follow the first value.
        if (Peek().kind != TokenKind::kComma) {
          return WrongCount(token, *function);
        }
        Take();
      }
      if (!Sum()) {
        return false;
      }
    }
    // Tested before Close, so that sin(1,2) is told how many values sin takes and not what a comma
    // is for.
    if (Peek().kind == TokenKind::kComma) {
      return WrongCount(token, *function);
    }
    if (!Close(open)) {
      return false;
    }
    expression_.AddOperation(function->operation, token.position);
    return true;
  }

  bool WrongCount(const Token& token, const Function& function) {
    const std::string name(function.name);
    return Refuse(function.arguments == 1
                      ? name + At(token) + " takes one value: " + name + "(x)"
                      : name + At(token) + " takes two values: " + name + "(a, b)",
                  token.position);
  }

  // The order of the tests decides the advice: a call, a function run into its argument, a product
  // of value names, capital letters, and last the general message.
  bool UnknownName(const Token& token) {
    const std::string_view name = token.text;
    const std::string quoted = Quoted(token) + At(token);
    if (Peek().kind == TokenKind::kOpen) {
      return Refuse(quoted + " is not a function this field knows", token.position);
    }
    for (const Function& function : kFunctions) {
      // substr throws when it starts past the end, hence the limit for names shorter than the
      // function's. sinhx tried with sin leaves hx, which is no product, so the loop goes on and
      // offers sinh(x).
      const std::string_view rest = name.substr(std::min(name.size(), function.name.size()));
      // Functions of two values are passed over, since the suggestion min(x) would itself be
      // refused.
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
};

}  // namespace

std::string ExpressionTooLongMessage() {
  return "the formula is longer than " + std::to_string(kMaxExpressionLength) + " characters";
}

ParsedExpression ParseExpression(std::string_view text) {
  ParsedExpression result;
  // Counts bytes, and exactly 200 are accepted. The limit also bounds the recursion, since each
  // deeper level takes at least one token.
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
