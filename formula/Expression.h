// A typed formula in x, parsed once into a tree and evaluated many times. The nodes are kept in
// postfix order (every operand before the operation that takes it), so an evaluation is one pass
// over them with a small stack.
//
// Building folds as the evaluation would compute, and in the same order, so a formula keeps the
// values it always had: operations on constants are computed once, x^0 .. x^4 are products of x
// (x*x for x^2), and an affine form in x (x*2, 1 - x, 3*(2*x + 1)/4) becomes x*scale + offset,
// with the scale and offset combined in the order they are met. Any other operation evaluates
// with the std:: function of its name.
//
// The folding rounds, and so changes the formula: 0.1 + 0.2 - 0.3 folds to 5.55e-17, and 1 + 1e-17
// to 1. What must hold of the formula typed (its proofs, its exact form) reads the written nodes
// instead, nothing folded, each number with its decimal text and the bounds of its exact value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Operation : std::uint8_t {
  kNumber,         // value
  kVariable,       // x
  kAffine,         // x * value + offset
  kPowerOfX,       // x * x ... (exponent factors of x, 2 to 4)
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kPower,          // std::pow
  kNegate,
  kAbs,
  kSqrt,
  kExp,
  kLog,            // natural
  kSin,
  kCos,
  kTan,
  kAsin,
  kAcos,
  kAtan,
  kSinh,
  kCosh,
  kTanh,
  kMin,            // without a value for either argument there is none for the result
  kMax,
};

// How many operands an operation takes from the stack.
int OperandCount(Operation operation);

struct ExpressionNode {
  Operation operation = Operation::kNumber;
  double value = 0.0;
  double offset = 0.0;
  int exponent = 0;
  // Where the operation was typed: the character (counted from 1) of its operator, function
  // name or number, so that a fault found later can point at it.
  std::size_t position = 0;
};

// One node of the formula as it was written, before any folding: numbers keep the decimal text
// they were typed as, so that exact arithmetic can read 0.1 as one tenth.
struct WrittenNode {
  Operation operation = Operation::kNumber;
  // For a number: its decimal text ("2", "0.5", "2e-1"); empty for pi and e, which no decimal
  // gives exactly.
  std::string decimal;
  // Where it was typed, as ExpressionNode::position.
  std::size_t position = 0;
  // For a number: its exact value lies in [low, high], the doubles either side of it.
  double low = 0.0;
  double high = 0.0;
};

class Expression {
 public:
  // f(x), as the folded tree computes it; NaN or an infinity where it has no finite value.
  double Value(double x) const;

  // Whether x appears: a formula without it is a constant.
  bool DependsOnX() const;

  const std::vector<ExpressionNode>& Nodes() const { return nodes_; }
  // The same formula unfolded, in postfix order: one node per Add call below.
  const std::vector<WrittenNode>& Written() const { return written_; }

  // Building, in postfix order; each call folds with what it finds at the end, as described
  // above. Only the parser builds. A number is given with the bounds of its exact value, and
  // `decimal`, its text as typed, empty for a constant without one (pi, e).
  void AddNumber(double value, double low, double high, std::size_t position,
                 std::string_view decimal);
  void AddVariable(std::size_t position);
  void AddOperation(Operation operation, std::size_t position);

 private:
  std::vector<ExpressionNode> nodes_;
  std::vector<WrittenNode> written_;
};

// The longest formula taken, in bytes as typed.
constexpr std::size_t kMaxExpressionLength = 200;

// The most nodes a formula may have, and so the deepest evaluation stack: every token of a
// formula of kMaxExpressionLength characters gives at most two (itself and an implied product).
constexpr std::size_t kMaxExpressionNodes = 512;
