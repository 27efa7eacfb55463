/*
 * Builds a checked region from one or two typed curves when no interval is given.
 * CheckBoundedRegion parses the curves, FindCrossingEnds searches for their crossings and picks
 * two as a and b, and the ordered texts then go to CheckTypedRegion, whose verdict is the result.
 * A failure at one stage returns a refusal with a field, a position and a message, and the later
 * stages do not run.
 */
#include "model/BoundedRegion.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "formula/Crossings.h"
#include "formula/ExpressionParser.h"
#include "text/DecimalText.h"

namespace {

TypedProfileCheck Refused(RegionField field, std::size_t position, const std::string& message) {
  TypedProfileCheck check;
  check.refusal = {field, position, message};
  check.message = message;
  return check;
}

// A crossing as the messages show it: six significant digits, as a person reads them.
std::string Shown(double x) {
  char text[32];
  // Negative zero also equals 0.0, so it prints as "0" and not as "-0".
  std::snprintf(text, sizeof text, "%.6g", x == 0.0 ? 0.0 : x);
  return text;
}

// "x = 0 and x = 1", "x = -1, x = 0 and x = 1".
std::string Listed(const std::vector<Crossing>& crossings) {
  std::string list;
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    list += (i == 0                      ? ""
             : i + 1 == crossings.size() ? " and "
                                         : ", ") +
            std::string("x = ") + Shown(crossings[i].Shown());
  }
  return list;
}

}  // namespace

// Blanks may stand before the # and after the digits but not between them: " #2 " gives 2, while
// "# 2" and "#" give nothing. "#0" is read as 0, and a pair holding it fails the range test in
// FindCrossingEnds.
std::optional<int> CrossingNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos || text[first] != '#') {
    return std::nullopt;
  }
  int number = 0;
  std::size_t i = first + 1;
  const std::size_t digits = i;
  // At most four digits are read, which keeps the number within an int. A fifth is left over and
  // fails the test for trailing text, so "#12345" gives nothing rather than 1234.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i - digits < 4; ++i) {
    number = number * 10 + (text[i] - '0');
  }
  if (i == digits || text.find_first_not_of(' ', i) != std::string_view::npos) {
    return std::nullopt;
  }
  return number;
}

CrossingEnds FindCrossingEnds(const Expression& f, const Expression* g,
                              std::optional<CrossingPair> between, const std::string& curves,
                              const std::string& never) {
  CrossingEnds ends;
  const auto refuse = [&ends](const std::string& message) {
    ends.refusal = RegionRefusal{RegionField::kFrom, 0, message};
    return ends;
  };
  const CrossingSearch search = FindCrossings(f, g);
  // This comes before any counting, because crossings are picked by number and one left untold
  // would shift the numbers after it.
  if (!search.complete) {
    return refuse("a: where " + curves + " could not be told near x = " + Shown(search.unresolved) +
                  " (they may touch there); give the ends of the interval");
  }
  const std::vector<Crossing>& crossings = search.crossings;
  const int count = static_cast<int>(crossings.size());
  const std::string reach =
      "between x = -" + Shown(kCrossingReach) + " and x = " + Shown(kCrossingReach);
  if (count == 0) {
    return refuse("a: " + never + " " + reach + "; give the ends of the interval");
  }
  if (count == 1) {
    return refuse("a: " + curves + " only at " + Listed(crossings) + " " + reach +
                  "; give the ends of the interval");
  }
  if (!between && count > 2) {
    return refuse("a: " + curves + " " + std::to_string(count) + " times, at " + Listed(crossings) +
                  ": pick two of them by their numbers from the left, #1 to #" +
                  std::to_string(count) + ", as a and b");
  }
  // Without a pair the count is exactly 2 by now, so crossings 1 and 2 are the only choice. A
  // given pair is still tested: of three crossings, {1, 3} passes while {2, 2} and {2, 4} do not.
  const CrossingPair pair = between.value_or(CrossingPair{1, 2});
  if (pair.first < 1 || pair.second > count || pair.first >= pair.second) {
    return refuse("a: " + curves + " " + std::to_string(count) + " times, at " + Listed(crossings) +
                  ": pick two of them by their numbers from the left, the first "
                  "before the second, #1 to #" +
                  std::to_string(count));
  }
  const Crossing& first = crossings[static_cast<std::size_t>(pair.first - 1)];
  const Crossing& second = crossings[static_cast<std::size_t>(pair.second - 1)];
  // The upper bound of the left crossing and the lower bound of the right one keep [a, b] from
  // reaching past either crossing, where the curves may already have changed order.
  ends.a = first.high;
  ends.b = second.low;
  ends.fromText = text::ShortestText(ends.a);
  ends.toText = text::ShortestText(ends.b);
  ends.said = curves + " at " + Listed({first, second});
  ends.exact = first.low == first.high && second.low == second.high;
  if (count > 2) {
    ends.said += " (crossings " + std::to_string(pair.first) + " and " +
                 std::to_string(pair.second) + " of " + std::to_string(count) + ")";
  }
  return ends;
}

TypedProfileCheck CheckBoundedRegion(std::string_view outer, std::string_view inner,
                                     bool scaleToFit, RevolutionAxis axis,
                                     std::optional<CrossingPair> between) {
  const ParsedExpression f = ParseExpression(outer);
  if (!f.expression) {
    return Refused(RegionField::kOuter, f.refusal.position, "f(x): " + f.refusal.message);
  }
  const bool washers = inner.find_first_not_of(' ') != std::string_view::npos;
  std::optional<Expression> g;
  if (washers) {
    ParsedExpression parsed = ParseExpression(inner);
    if (!parsed.expression) {
      return Refused(RegionField::kInner, parsed.refusal.position,
                     "g(x): " + parsed.refusal.message);
    }
    g = std::move(parsed.expression);
  }
  const CrossingEnds ends = FindCrossingEnds(
      *f.expression, g ? &*g : nullptr, between, washers ? "f and g cross" : "f crosses the x axis",
      washers ? "f and g never cross" : "f never crosses the x axis");
  if (ends.refusal) {
    return Refused(ends.refusal->field, ends.refusal->position, ends.refusal->message);
  }
  const double a = ends.a;
  const double b = ends.b;
  // Between the crossings the curves keep their order; the outer one is the farther from the
  // axis, which is the greater of the two where the region lies above it.
  std::string outerText(outer);
  std::string innerText = washers ? std::string(inner) : std::string();
  bool swapped = false;
  if (washers) {
    // The order is read from one sample at the middle. With x^2 typed first and x second, ends 0
    // and 1 give 0.25 < 0.5, so the texts trade places and x becomes the outer curve.
    const double middle = a + (b - a) / 2;
    if (f.expression->Value(middle) < g->Value(middle)) {
      std::swap(outerText, innerText);
      swapped = true;
    }
  }
  TypedProfileCheck check =
      CheckTypedRegion(outerText, innerText, ends.fromText, ends.toText, scaleToFit, axis);
  if (!check.profile) {
    return check;
  }
  std::string said = ends.said;
  if (swapped) {
    // The texts were typed the other way round: the one typed as g is outer.
    said += "; y = " + outerText + " is the outer curve, farther from the axis";
  }
  // CheckTypedRegion receives the ends as plain decimals and cannot tell that they came from
  // crossings, or only from bounds of them, so both facts are added once it has accepted the
  // region.
  check.profile->crossings_ = said;
  check.profile->inexactEnds_ = !ends.exact;
  return check;
}
