#include "model/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "formula/ExpressionParser.h"
#include "formula/PreciseValue.h"
#include "formula/RegionProof.h"

namespace {

const char* FieldName(RegionField field) {
  switch (field) {
    case RegionField::kOuter:
      return "f(x)";
    case RegionField::kInner:
      return "g(x)";
    case RegionField::kFrom:
      return "a";
    case RegionField::kTo:
      return "b";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

RegionCheck Refused(RegionField field, std::size_t position, const std::string& message) {
  RegionCheck check;
  check.refusal = {field, position, std::string(FieldName(field)) + ": " + message};
  return check;
}

// x to as many decimals as a thousandth of the interval's width needs, without trailing zeros.
std::string FormatX(double x, double a, double b) {
  // For [-1, 1] a thousandth of the width is 0.002, -log10 of it is about 2.7, and the ceiling
  // gives 3 decimals. A width of 5000 gives a negative number, which the clamp holds at 0.
  const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10((b - a) / 1000))), 0, 15);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  std::string text = buffer;
  // Zeros are trimmed only behind a decimal point, so "100" stays whole, while "0.500" becomes
  // "0.5" and "2.000" first "2." and then "2".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
      text.pop_back();
    }
  }
  // A tiny negative x, such as -0.0001 at 3 decimals, prints as "-0.000" and is trimmed to "-0".
  return text == "-0" ? "0" : text;
}

std::string At(const WrittenNode* node) {
  return " at character " + std::to_string(node->position);
}

// Why the operation may have no finite value, in the student's words.
std::string FaultReason(const ProofFailure& failure) {
  const WrittenNode* at = failure.at;
  switch (failure.fault) {
    case EnclosureFault::kNegativeRoot:
      return "sqrt" + At(at) + " is given numbers below 0";
    case EnclosureFault::kLogarithmDomain:
      return "log" + At(at) + " is given numbers at or below 0";
    case EnclosureFault::kArcDomain:
      return std::string(at->operation == Operation::kAsin ? "asin" : "acos") + At(at) +
             " is given numbers beyond -1 and 1";
    case EnclosureFault::kDivisionByZero:
      return "the \"/\"" + At(at) + " divides by numbers near 0";
    case EnclosureFault::kPowerDomain:
      return "the \"^\"" + At(at) +
             " takes a number below 0 to a fraction, or 0 to a power at or below 0";
    case EnclosureFault::kTangentPole:
      return "tan" + At(at) + " meets one of its vertical asymptotes";
    case EnclosureFault::kTooLarge:
      return "the values" + At(at) + " grow too large to compute";
    case EnclosureFault::kNone:
      break;
  }
  return "its values cannot be bounded there";
}

RegionCheck NotFiniteRefusal(RegionField field, const std::optional<ProofFailure>& failure,
                             double a, double b);

std::optional<RegionCheck> NotFinite(RegionField field, const Expression& curve, double a,
                                     double b) {
  const std::optional<ProofFailure> failure = ProveFinite(curve, a, b);
  if (!failure) {
    return std::nullopt;
  }
  return NotFiniteRefusal(field, failure, a, b);
}

RegionCheck NotFiniteRefusal(RegionField field, const std::optional<ProofFailure>& failure,
                             double a, double b) {
  const std::string where = FormatX(failure->x, a, b);
  if (failure->outOfPieces) {
    return Refused(field, 0,
                   "it could not be shown to be finite near x = " + where +
                       " in the time allowed; a simpler form of the formula may be");
  }
  std::string head;
  switch (failure->witness) {
    case Witness::kNoValue:
      head = "has no value at x = " + where;
      break;
    case Witness::kInfinite:
      head = "is infinite at x = " + where;
      break;
    default:
      head = "may have no finite value near x = " + where;
      break;
  }
  const std::size_t position = failure->at != nullptr ? failure->at->position : 0;
  return Refused(field, position,
                 head + ": " + FaultReason(*failure) + "; the curve must be finite from a to b");
}

// An end as read: the double nearest its value, and the bounds of the exact value typed.
struct End {
  double nearest = 0.0;
  double low = 0.0;
  double high = 0.0;
  // The typed value far more tightly, where it can be (formula/PreciseValue.h).
  std::optional<PreciseBounds> precise;
};

// A number or a formula without x, with a finite value.
std::optional<RegionCheck> ReadEnd(RegionField field, std::string_view text, End& end) {
  const ParsedExpression parsed = ParseExpression(text);
  if (!parsed.expression) {
    return Refused(field, parsed.refusal.position, parsed.refusal.message);
  }
  for (const ExpressionNode& node : parsed.expression->Nodes()) {
    if (node.operation == Operation::kVariable || node.operation == Operation::kAffine ||
        node.operation == Operation::kPowerOfX) {
      return Refused(field, node.position,
                     "x at character " + std::to_string(node.position) +
                         ": an end is a number, such as 0, 2.5 or pi/2");
    }
  }
  end.nearest = parsed.expression->Value(0.0);
  const Enclosure exact = Enclose(*parsed.expression, Interval(0.0));
  if (!std::isfinite(end.nearest) || exact.fault != EnclosureFault::kNone) {
    return Refused(field, 0, "it has no finite value");
  }
  end.low = exact.value.lower();
  end.high = exact.value.upper();
  end.precise = PreciseValueAt(*parsed.expression, 0.0);
  return std::nullopt;
}

// Only spaces count as blank, and so does an empty text; a tab goes on to the parser.
bool Blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Why the region is not sound on [a, b], or nothing when it is.
std::optional<RegionCheck> Unsound(const Region& region, double a, double b,
                                   const std::optional<SideOfLine>& line) {
  if (auto refused = NotFinite(RegionField::kOuter, region.outer, a, b)) {
    return refused;
  }
  if (!region.inner) {
    return std::nullopt;
  }
  if (auto refused = NotFinite(RegionField::kInner, *region.inner, a, b)) {
    return refused;
  }
  const std::optional<ProofFailure> failure = ProveBetween(region.outer, *region.inner, a, b, line);
  if (!failure) {
    return std::nullopt;
  }
  const std::string where = FormatX(failure->x, a, b);
  if (failure->outOfPieces) {
    return Refused(RegionField::kInner, 0,
                   "it could not be shown to stay between the axis and f(x) near x = " + where +
                       " in the time allowed; a simpler form of the formula may be");
  }
  switch (failure->witness) {
    case Witness::kBelowZero:
      if (line) {
        return Refused(line->below ? RegionField::kOuter : RegionField::kInner, 0,
                       std::string(line->below ? "f(x) is above" : "g(x) is below") +
                           " the line at x = " + where + "; the region must stay on one side of it");
      }
      return Refused(RegionField::kInner, 0,
                     "g(x) is below 0 at x = " + where +
                         "; the inner curve must stay at or above the axis");
    case Witness::kCrossing:
      return Refused(RegionField::kInner, 0,
                     "the curves cross: g(x) is above f(x) at x = " + where +
                         "; the inner curve must stay between the axis and f(x)");
    default:
      return Refused(RegionField::kInner, 0,
                     "g(x) may leave the space between the axis and f(x) near x = " + where +
                         "; the inner curve must stay between them");
  }
}

// The fault of an operation shown to have no value, as the proof names it.
EnclosureFault FaultOf(Operation operation) {
  switch (operation) {
    case Operation::kSqrt:
      return EnclosureFault::kNegativeRoot;
    case Operation::kLog:
      return EnclosureFault::kLogarithmDomain;
    case Operation::kAsin:
    case Operation::kAcos:
      return EnclosureFault::kArcDomain;
    case Operation::kDivide:
      return EnclosureFault::kDivisionByZero;
    default:
      return EnclosureFault::kPowerDomain;
  }
}

// The proof holds on the doubles within the typed ends; an end that is no double (pi/4,
// sqrt(2)) lies a little beyond them, where a curve may have no value (sqrt(2 - x^2) to
// sqrt(2) + 1e-16) or the curves may cross (cos(x) over sin(x) to pi/4 + 1e-17). Where the
// curves as typed are shown so, far beyond a double's precision, at the typed end itself, the
// region is refused there.
std::optional<RegionCheck> FailsAtTypedEnd(const Region& region, const End& end,
                                           const std::optional<SideOfLine>& line) {
  if (end.low == end.high || !end.precise) {
    return std::nullopt;
  }
  const RegionField fields[] = {RegionField::kOuter, RegionField::kInner};
  const Expression* curves[] = {&region.outer, region.inner ? &*region.inner : nullptr};
  for (int i = 0; i < 2; ++i) {
    if (curves[i] == nullptr) {
      continue;
    }
    if (const WrittenNode* node = ShownWithoutValue(*curves[i], *end.precise)) {
      return NotFiniteRefusal(
          fields[i], ProofFailure{end.nearest, Witness::kNoValue, FaultOf(node->operation), node},
          region.from, region.to);
    }
  }
  if (!region.inner) {
    return std::nullopt;
  }
  const std::optional<PreciseBounds> f = PreciseValueOver(region.outer, *end.precise);
  const std::optional<PreciseBounds> g = PreciseValueOver(*region.inner, *end.precise);
  if (!f || !g) {
    return std::nullopt;
  }
  const std::string where = FormatX(end.nearest, region.from, region.to);
  if (line) {
    if (line->below ? f->low > line->k.upper() : g->high < line->k.lower()) {
      return Refused(line->below ? RegionField::kOuter : RegionField::kInner, 0,
                     std::string(line->below ? "f(x) is above" : "g(x) is below") +
                         " the line at x = " + where + "; the region must stay on one side of it");
    }
  } else if (g->high < 0) {
    return Refused(RegionField::kInner, 0,
                   "g(x) is below 0 at x = " + where +
                       "; the inner curve must stay at or above the axis");
  }
  if (g->low > f->high) {
    return Refused(RegionField::kInner, 0,
                   "the curves cross: g(x) is above f(x) at x = " + where +
                       "; the inner curve must stay between the axis and f(x)");
  }
  return std::nullopt;
}

}  // namespace

RegionCheck CheckRegion(std::string_view outer, std::string_view inner, std::string_view from,
                        std::string_view to) {
  return CheckRegion(outer, inner, from, to, std::nullopt);
}

RegionCheck CheckRegion(std::string_view outer, std::string_view inner, std::string_view from,
                        std::string_view to, const std::optional<SideOfLine>& line) {
  Region region;
  region.outerText = std::string(outer);
  region.innerText = Blank(inner) ? std::string() : std::string(inner);
  region.fromText = std::string(from);
  region.toText = std::string(to);

  ParsedExpression f = ParseExpression(outer);
  if (!f.expression) {
    return Refused(RegionField::kOuter, f.refusal.position, f.refusal.message);
  }
  region.outer = std::move(*f.expression);
  if (!region.innerText.empty()) {
    ParsedExpression g = ParseExpression(inner);
    if (!g.expression) {
      return Refused(RegionField::kInner, g.refusal.position, g.refusal.message);
    }
    region.inner = std::move(*g.expression);
  }
  End a;
  End b;
  if (auto refused = ReadEnd(RegionField::kFrom, from, a)) {
    return std::move(*refused);
  }
  if (auto refused = ReadEnd(RegionField::kTo, to, b)) {
    return std::move(*refused);
  }
  if (!(a.nearest < b.nearest)) {
    return Refused(RegionField::kTo, 0, "b must be greater than a");
  }
  // The region is taken on the doubles nearest its ends where it is sound on them and on every
  // double within the ends typed. Where it is not (sqrt(2 - x^2) to sqrt(2), whose nearest
  // double lies beyond the root), it is taken on the doubles within the ends typed, the
  // interval as typed less what lies within one step of a double of its ends.
  const double innerFrom = a.high;
  const double innerTo = b.low;
  std::optional<RegionCheck> refused =
      Unsound(region, std::fmin(a.nearest, innerFrom), std::fmax(b.nearest, innerTo), line);
  region.from = a.nearest;
  region.to = b.nearest;
  if (refused && (innerFrom != a.nearest || innerTo != b.nearest) && innerFrom < innerTo) {
    refused = Unsound(region, innerFrom, innerTo, line);
    region.from = innerFrom;
    region.to = innerTo;
  }
  for (const End* end : {&a, &b}) {
    if (!refused) {
      refused = FailsAtTypedEnd(region, *end, line);
    }
  }
  if (refused) {
    return std::move(*refused);
  }
  RegionCheck check;
  check.region = std::move(region);
  return check;
}
