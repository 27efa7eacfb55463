/*
 * Builds two copies of a formula as the Add calls arrive, one as written and one folded, and
 * evaluates the folded one at a given x. The calls must come in postfix order, since AddOperation
 * finds its operands at the end of the node list, where it either merges them into one node or
 * appends the operation after them. Value then runs that list forward with a stack. Both use
 * Apply, so a constant folded while building gets the result that evaluation would have given.
 */
#include "formula/Expression.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace {

// The folding reads every node that is a linear function of x as x * scale + offset: a number
// is 0 * x + value, the variable 1 * x + 0.
double ScaleOf(const ExpressionNode& node) {
  switch (node.operation) {
    case Operation::kVariable:
      return 1.0;
    case Operation::kAffine:
      return node.value;
    default:
      return 0.0;
  }
}

double OffsetOf(const ExpressionNode& node) {
  switch (node.operation) {
    case Operation::kNumber:
      return node.value;
    case Operation::kAffine:
      return node.offset;
    default:
      return 0.0;
  }
}

bool IsNumber(const ExpressionNode& node) {
  return node.operation == Operation::kNumber;
}
bool IsLinear(const ExpressionNode& node) {
  return node.operation == Operation::kVariable || node.operation == Operation::kAffine;
}

double Apply(Operation operation, double a, double b) {
  switch (operation) {
    case Operation::kAdd:
      return a + b;
    case Operation::kSubtract:
      return a - b;
    case Operation::kMultiply:
      return a * b;
    case Operation::kDivide:
      return a / b;
    case Operation::kPower:
      return std::pow(a, b);
    case Operation::kNegate:
      return -a;
    case Operation::kAbs:
      return std::fabs(a);
    case Operation::kSqrt:
      return std::sqrt(a);
    case Operation::kExp:
      return std::exp(a);
    case Operation::kLog:
      return std::log(a);
    case Operation::kSin:
      return std::sin(a);
    case Operation::kCos:
      return std::cos(a);
    case Operation::kTan:
      return std::tan(a);
    case Operation::kAsin:
      return std::asin(a);
    case Operation::kAcos:
      return std::acos(a);
    case Operation::kAtan:
      return std::atan(a);
    case Operation::kSinh:
      return std::sinh(a);
    case Operation::kCosh:
      return std::cosh(a);
    case Operation::kTanh:
      return std::tanh(a);
    case Operation::kMin:
      // std::min(a, b) answers a when b is NaN, so min(1, NaN) would give 1 and hide the missing
      // value. The sum is NaN whenever either operand is.
      return std::isnan(a) || std::isnan(b) ? a + b : std::min(a, b);
    case Operation::kMax:
      return std::isnan(a) || std::isnan(b) ? a + b : std::max(a, b);
    case Operation::kNumber:
    case Operation::kVariable:
    case Operation::kAffine:
    case Operation::kPowerOfX:
      break;
  }
  assert(false && "Apply: an operation with operands expected");
  return 0.0;
}

}  // namespace

// The default of 1 covers negation and the functions of one argument. A new operation with two
// operands has to be listed above it, or the stack walks that ask here would take only one.
int OperandCount(Operation operation) {
  switch (operation) {
    case Operation::kNumber:
    case Operation::kVariable:
    case Operation::kAffine:
    case Operation::kPowerOfX:
      return 0;
    case Operation::kAdd:
    case Operation::kSubtract:
    case Operation::kMultiply:
    case Operation::kDivide:
    case Operation::kPower:
    case Operation::kMin:
    case Operation::kMax:
      return 2;
    default:
      return 1;
  }
}

// A leaf pushes one value and an operation puts one result in place of its operands, so the stack
// never holds more values than there are nodes, which is why the array has kMaxExpressionNodes
// places. Nothing here stops at a NaN or an infinity.
double Expression::Value(double x) const {
  std::array<double, kMaxExpressionNodes> stack;
  std::size_t top = 0;  // the number of values on the stack
  for (const ExpressionNode& node : nodes_) {
    switch (node.operation) {
      case Operation::kNumber:
        stack[top++] = node.value;
        break;
      case Operation::kVariable:
        stack[top++] = x;
        break;
      case Operation::kAffine:
        stack[top++] = x * node.value + node.offset;
        break;
      case Operation::kPowerOfX: {
        double power = x;
        for (int i = 1; i < node.exponent; ++i) {
          power = power * x;
        }
        stack[top++] = power;
        break;
      }
      default:
        if (OperandCount(node.operation) == 2) {
          // After the decrement the right operand sits at stack[top] and the left one just below,
          // in the slot that takes the result. The order matters for subtraction, division and
          // power.
          --top;
          stack[top - 1] = Apply(node.operation, stack[top - 1], stack[top]);
        } else {
          stack[top - 1] = Apply(node.operation, stack[top - 1], 0.0);
        }
        break;
    }
  }
  assert(top == 1 && "Expression::Value: a complete formula leaves one value");
  return stack[0];
}

// Asks the folded nodes, so x^0, folded to 1, counts as a constant, while x - x stays an affine
// node of scale 0 and counts as depending on x.
bool Expression::DependsOnX() const {
  return std::any_of(nodes_.begin(), nodes_.end(), [](const ExpressionNode& node) {
    return node.operation == Operation::kVariable || node.operation == Operation::kAffine ||
           node.operation == Operation::kPowerOfX;
  });
}

void Expression::AddNumber(double value, double low, double high, std::size_t position,
                           std::string_view decimal) {
  // Each Add call appends exactly one written node but at most one folded node, so a limit on
  // written_ holds for nodes_ too.
  assert(written_.size() < kMaxExpressionNodes && "Expression::AddNumber: too many nodes");
  assert(low <= value && value <= high && "Expression::AddNumber: the value within its bounds");
  written_.push_back({Operation::kNumber, std::string(decimal), position, low, high});
  nodes_.push_back({Operation::kNumber, value, 0.0, 0, position});
}

void Expression::AddVariable(std::size_t position) {
  assert(written_.size() < kMaxExpressionNodes && "Expression::AddVariable: too many nodes");
  written_.push_back({Operation::kVariable, {}, position});
  nodes_.push_back({Operation::kVariable, 0.0, 0.0, 0, position});
}

void Expression::AddOperation(Operation operation, std::size_t position) {
  const int operands = OperandCount(operation);
  assert(operands > 0 && nodes_.size() >= static_cast<std::size_t>(operands) &&
         "Expression::AddOperation: its operands come first");
  written_.push_back({operation, {}, position});
  // A single node at the end is the whole of the last operand; a longer operand ends with an
  // operation, which no folding below takes.
  ExpressionNode& last = nodes_.back();
  if (operands == 1) {
    if (IsNumber(last)) {
      const double folded = Apply(operation, last.value, 0.0);
      // A constant without a finite value stays an operation, so that a refusal can name it.
      if (std::isfinite(folded)) {
        last.value = folded;
        last.position = position;
        return;
      }
    }
    nodes_.push_back({operation, 0.0, 0.0, 0, position});
    return;
  }

  // This is the left operand only when the right one is a single node; otherwise it lies inside
  // the right operand. Each folding below therefore tests the kind of right as well, and a new one
  // must do the same.
  ExpressionNode& left = nodes_[nodes_.size() - 2];
  const ExpressionNode right = last;
  auto replace = [&](ExpressionNode node) {
    nodes_.pop_back();
    nodes_.back() = node;
  };
  if (IsNumber(left) && IsNumber(right)) {
    const double folded = Apply(operation, left.value, right.value);
    if (std::isfinite(folded)) {
      replace({Operation::kNumber, folded, 0.0, 0, position});
      return;
    }
  }
  const bool leftLinear = IsLinear(left) || IsNumber(left);
  const bool rightLinear = IsLinear(right) || IsNumber(right);
  ExpressionNode affine{Operation::kAffine, 0.0, 0.0, 0, position};
  switch (operation) {
    case Operation::kAdd:
    case Operation::kSubtract:
      // Two linear operands, at least one of them in x.
      if (leftLinear && rightLinear && !(IsNumber(left) && IsNumber(right))) {
        // Combines the two lines term by term, a number having scale 0 and x having offset 0: 1 -
        // x gives offset 1 - 0 = 1 and scale 0 - 1 = -1. If either part overflows, the operation
        // is appended unfolded.
        const double sign = operation == Operation::kSubtract ? -1.0 : 1.0;
        affine.offset = OffsetOf(left) + sign * OffsetOf(right);
        affine.value = ScaleOf(left) + sign * ScaleOf(right);
        if (std::isfinite(affine.offset) && std::isfinite(affine.value)) {
          replace(affine);
          return;
        }
      }
      break;
    case Operation::kMultiply:
      if ((left.operation == Operation::kVariable && IsNumber(right)) ||
          (IsNumber(left) && right.operation == Operation::kVariable)) {
        // One operand is x, whose offset reads as 0, so the sum is simply the number, whichever
        // side it stands on: x * 2 gives 0 + 2.
        affine.value = OffsetOf(left) + OffsetOf(right);
        replace(affine);
        return;
      }
      if ((left.operation == Operation::kAffine && IsNumber(right)) ||
          (IsNumber(left) && right.operation == Operation::kAffine)) {
        // Both parts are scaled: 3 * (2*x + 1) turns scale 2 and offset 1 into 6 and 3.
        const ExpressionNode& form = IsNumber(right) ? left : right;
        const double factor = IsNumber(right) ? right.value : left.value;
        affine.value = form.value * factor;
        affine.offset = form.offset * factor;
        if (std::isfinite(affine.offset) && std::isfinite(affine.value)) {
          replace(affine);
          return;
        }
      }
      if (left.operation == Operation::kVariable && right.operation == Operation::kVariable) {
        replace({Operation::kPowerOfX, 0.0, 0.0, 2, position});
        return;
      }
      break;
    case Operation::kDivide:
      // Dividing 6*x + 3 by 4 gives scale 1.5 and offset 0.75. A zero divisor stays a division,
      // and so does plain x / 4, whose left side is a variable and not an affine node.
      if (left.operation == Operation::kAffine && IsNumber(right) && right.value != 0.0) {
        affine.value = left.value / right.value;
        affine.offset = left.offset / right.value;
        if (std::isfinite(affine.offset) && std::isfinite(affine.value)) {
          replace(affine);
          return;
        }
      }
      break;
    case Operation::kPower:
      if (left.operation == Operation::kVariable && IsNumber(right)) {
        // The comparison is exact, so 2 matches, while 2.5 and 5 do not and stay with std::pow.
        // For x^0 the result is 1 at x = 0 too, as std::pow has it.
        for (int exponent = 0; exponent <= 4; ++exponent) {
          if (right.value == exponent) {
            if (exponent == 0) {
              replace({Operation::kNumber, 1.0, 0.0, 0, position});
            } else if (exponent == 1) {
              // x^1 is x itself, so the node keeps the position where x was typed; the other
              // results take that of the power.
              replace({Operation::kVariable, 0.0, 0.0, 0, left.position});
            } else {
              replace({Operation::kPowerOfX, 0.0, 0.0, exponent, position});
            }
            return;
          }
        }
      }
      break;
    default:
      break;
  }
  // Reached when no folding applied or a folded result was not finite. The operands stay as they
  // are and the operation follows them, which keeps the list in postfix order.
  assert(nodes_.size() < kMaxExpressionNodes && "Expression::AddOperation: too many nodes");
  nodes_.push_back({operation, 0.0, 0.0, 0, position});
}
