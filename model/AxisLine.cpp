#include "model/AxisLine.h"

#include <cmath>

#include "formula/ExpressionParser.h"
#include "formula/NameReplacement.h"
#include "formula/PreciseValue.h"
#include "model/BoundedRegion.h"
#include "model/CurvesInY.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TypedProfileCheck Refused(RegionField field, const std::string& message) {
  TypedProfileCheck check;
  check.refusal = {field, 0, message};
  check.message = message;
  return check;
}

bool DependsOnX(const Expression& expression) {
  return expression.DependsOnX();
}

// The value of an end typed as a number or a formula without x, or NaN.
double EndValue(std::string_view text) {
  const ParsedExpression parsed = ParseExpression(text);
  return parsed.expression && !DependsOnX(*parsed.expression) ? parsed.expression->Value(0.0)
                                                              : std::nan("");
}

// Why the line's number cannot be taken, or none: it must be a number or a formula without x
// with a finite value. `what` is the number's name in the message, "height" or "place".
std::optional<TypedProfileCheck> LineRefusal(const std::string& number, const std::string& line,
                                             const char* what) {
  const ParsedExpression parsed = ParseExpression(number);
  if (!parsed.expression) {
    TypedProfileCheck check =
        Refused(RegionField::kFrom, "axis: " + line + ": " + parsed.refusal.message);
    check.refusal.position = parsed.refusal.position;
    return check;
  }
  if (!std::isfinite(EndValue(number))) {
    return Refused(RegionField::kFrom, "axis: " + line + ": the line's " + std::string(what) +
                                           " is a number, such as -1 or pi/2");
  }
  return std::nullopt;
}

enum class Order { kBelow, kEqual, kAbove, kUnknown };

// Where the number typed as `left` lies from the one typed as `right` (texts without x), shown
// by the enclosure of their difference, or its bounds to some 70 decimals where that is too
// wide; kUnknown where neither shows it. The same text is the same number.
Order Compare(const std::string& left, const std::string& right) {
  if (Trimmed(left) == Trimmed(right)) {
    return Order::kEqual;
  }
  const ParsedExpression difference = ParseExpression("(" + left + ") - (" + right + ")");
  if (!difference.expression) {
    return Order::kUnknown;
  }
  const Enclosure enclosure = Enclose(*difference.expression, Interval(0.0));
  if (enclosure.fault == EnclosureFault::kNone) {
    const Interval& v = enclosure.value;
    if (v.lower() > 0.0) {
      return Order::kAbove;
    }
    if (v.upper() < 0.0) {
      return Order::kBelow;
    }
    if (v.lower() == 0.0 && v.upper() == 0.0) {
      return Order::kEqual;
    }
  }
  const std::optional<PreciseBounds> precise = PreciseValueAt(*difference.expression, 0.0);
  if (precise) {
    if (precise->low > 0) {
      return Order::kAbove;
    }
    if (precise->high < 0) {
      return Order::kBelow;
    }
    if (precise->low == 0 && precise->high == 0) {
      return Order::kEqual;
    }
  }
  return Order::kUnknown;
}

}  // namespace

std::optional<std::string> AxisLineOffset(std::string_view axis, char variable) {
  const std::string_view text = Trimmed(axis);
  if (text.size() < 2 || text[0] != variable) {
    return std::nullopt;
  }
  const std::string_view rest = Trimmed(text.substr(1));
  if (rest.empty() || rest[0] != '=') {
    return std::nullopt;
  }
  return std::string(Trimmed(rest.substr(1)));
}

TypedProfileCheck CheckRegionAboutLine(std::string_view outer, std::string_view inner,
                                       std::string_view from, std::string_view to, bool scaleToFit,
                                       std::string_view offset) {
  const std::string k(Trimmed(offset));
  const std::string line = "y = " + k;
  if (std::optional<TypedProfileCheck> refused = LineRefusal(k, line, "height")) {
    return std::move(*refused);
  }
  const double kValue = EndValue(k);
  const ParsedExpression f = ParseExpression(outer);
  if (!f.expression) {
    TypedProfileCheck check = Refused(RegionField::kOuter, "f(x): " + f.refusal.message);
    check.refusal.position = f.refusal.position;
    return check;
  }
  const bool washers = Trimmed(inner).size() > 0;
  std::optional<Expression> g;
  if (washers) {
    ParsedExpression parsed = ParseExpression(inner);
    if (!parsed.expression) {
      TypedProfileCheck check = Refused(RegionField::kInner, "g(x): " + parsed.refusal.message);
      check.refusal.position = parsed.refusal.position;
      return check;
    }
    g = std::move(parsed.expression);
  }
  const auto minus = [](std::string_view a, std::string_view b) {
    return "(" + std::string(a) + ") - (" + std::string(b) + ")";
  };

  // The ends: as typed, or the crossings of f and g, or of f and the line.
  std::string fromText(from);
  std::string toText(to);
  std::string said;
  bool inexactEnds = false;
  const bool blank = Trimmed(from).empty() && Trimmed(to).empty();
  const std::optional<int> first = CrossingNumber(from);
  const std::optional<int> second = CrossingNumber(to);
  if (blank || (first && second)) {
    const ParsedExpression shifted = ParseExpression(minus(outer, k));
    if (!shifted.expression) {
      return Refused(RegionField::kOuter, "f(x): " + shifted.refusal.message);
    }
    const std::optional<CrossingPair> between =
        blank ? std::nullopt : std::optional<CrossingPair>(CrossingPair{*first, *second});
    const CrossingEnds ends =
        washers
            ? FindCrossingEnds(*f.expression, &*g, between, "f and g cross", "f and g never cross")
            : FindCrossingEnds(*shifted.expression, nullptr, between, "f crosses the line " + line,
                               "f never crosses the line " + line);
    if (ends.refusal) {
      return Refused(ends.refusal->field, ends.refusal->message);
    }
    fromText = ends.fromText;
    toText = ends.toText;
    said = ends.said;
    inexactEnds = !ends.exact;
  }

  // The side of the line the region lies on, from the middle of the interval; the proof below
  // then shows the whole region there.
  const double a = EndValue(fromText);
  const double b = EndValue(toText);
  const double middle = a + (b - a) / 2;
  const double nearer = washers ? g->Value(middle) : f.expression->Value(middle);
  const bool above = !(nearer < kValue);
  std::string outerRadius;
  std::string innerRadius;
  if (above) {
    outerRadius = minus(outer, k);
    innerRadius = washers ? minus(inner, k) : "";
  } else {
    outerRadius = washers ? minus(k, inner) : minus(k, outer);
    innerRadius = washers ? minus(k, outer) : "";
  }
  if (first.has_value() != second.has_value()) {
    // One end picked by its crossing's number and one typed: refused as the axes refuse it.
    return CheckTypedRegion(outerRadius, innerRadius, fromText, toText, scaleToFit,
                            RevolutionAxis::kX);
  }
  // The proof is of the curves as typed, in their own x, with the line's k only where the side
  // is shown: the radii f - k and g - k, shifted by a k no double is (pi/4, sqrt(2)), would no
  // longer meet exactly where the curves do.
  std::optional<SideOfLine> side;
  if (washers) {
    side = SideOfLine{Enclose(*ParseExpression(k).expression, Interval(0.0)).value, !above};
  }
  RegionCheck proved = CheckRegion(outer, inner, fromText, toText, side);
  if (!proved.region) {
    const RegionRefusal& refusal = proved.refusal;
    if (refusal.field == RegionField::kFrom || refusal.field == RegionField::kTo) {
      TypedProfileCheck check = Refused(refusal.field, refusal.message);
      check.refusal.position = refusal.position;
      return check;
    }
    const std::size_t named = refusal.message.find(": ");
    const std::string reason =
        named == std::string::npos ? refusal.message : refusal.message.substr(named + 2);
    TypedProfileCheck check =
        Refused(refusal.field,
                std::string(refusal.field == RegionField::kOuter ? "f(x)" : "g(x)") + ": about " +
                    line +
                    " the region must lie on one side of the line, its radii finite, and that "
                    "could not be shown: " +
                    reason);
    check.refusal.position = refusal.position;
    return check;
  }
  // The radii are finite where the curves are, and lie as the proof showed the curves do.
  Region radii;
  radii.outerText = outerRadius;
  radii.innerText = innerRadius;
  radii.fromText = fromText;
  radii.toText = toText;
  ParsedExpression outerParsed = ParseExpression(outerRadius);
  ParsedExpression innerParsed = ParseExpression(innerRadius);
  if (!outerParsed.expression || (washers && !innerParsed.expression)) {
    return Refused(RegionField::kOuter, "f(x): about " + line + " its radii cannot be read");
  }
  radii.outer = std::move(*outerParsed.expression);
  if (washers) {
    radii.inner = std::move(*innerParsed.expression);
  }
  radii.from = proved.region->from;
  radii.to = proved.region->to;
  TypedProfileCheck check = FitProvedRegion(std::move(radii), scaleToFit, RevolutionAxis::kX);
  if (!check.profile) {
    return check;
  }
  TypedProfile& profile = *check.profile;
  profile.radiusText_ = outerRadius;
  profile.innerRadiusText_ = innerRadius;
  profile.text_ = std::string(outer);
  profile.innerText_ = washers ? std::string(inner) : std::string();
  profile.radiiSwapped_ = washers && !above;
  profile.axisVariable_ = 'y';
  profile.axisOffset_ = k;
  profile.axisOffsetValue_ = kValue;
  profile.belowAxisLine_ = !above;
  profile.crossings_ = said;
  profile.inexactEnds_ = inexactEnds;
  return check;
}

TypedProfileCheck CheckRegionAboutVerticalLine(std::string_view outer, std::string_view inner,
                                               std::string_view from, std::string_view to,
                                               bool scaleToFit, std::string_view offset) {
  const std::string h(Trimmed(offset));
  const std::string line = "x = " + h;
  if (std::optional<TypedProfileCheck> refused = LineRefusal(h, line, "place")) {
    return std::move(*refused);
  }
  const bool washers = Trimmed(inner).size() > 0;
  // The typed texts are read first, so that a refusal points into what was typed.
  for (const RegionField field : {RegionField::kOuter, RegionField::kInner}) {
    const std::string_view text = field == RegionField::kOuter ? outer : inner;
    if (field == RegionField::kInner && !washers) {
      continue;
    }
    const ParsedExpression parsed = ParseExpression(text);
    if (!parsed.expression) {
      TypedProfileCheck check =
          Refused(field, std::string(field == RegionField::kOuter ? "f(x): " : "g(x): ") +
                             parsed.refusal.message);
      check.refusal.position = parsed.refusal.position;
      return check;
    }
  }
  // The ends in the region's own x: as typed, or its curves' crossings.
  std::string fromText(from);
  std::string toText(to);
  std::string said;
  bool inexactEnds = false;
  const std::optional<int> first = CrossingNumber(from);
  const std::optional<int> second = CrossingNumber(to);
  if ((Trimmed(from).empty() && Trimmed(to).empty()) || (first && second)) {
    const ParsedExpression f = ParseExpression(outer);
    const ParsedExpression g = ParseExpression(inner);
    if (f.expression && (!washers || g.expression)) {
      const std::optional<CrossingPair> between =
          first ? std::optional<CrossingPair>(CrossingPair{*first, *second}) : std::nullopt;
      const CrossingEnds ends =
          FindCrossingEnds(*f.expression, washers ? &*g.expression : nullptr, between,
                           washers ? "f and g cross" : "f crosses the x axis",
                           washers ? "f and g never cross" : "f never crosses the x axis");
      if (ends.refusal) {
        return Refused(ends.refusal->field, ends.refusal->message);
      }
      fromText = ends.fromText;
      toText = ends.toText;
      said = ends.said;
      inexactEnds = !ends.exact;
    }
  }
  if (first.has_value() != second.has_value()) {
    // One end picked by its crossing's number and one typed: refused as the axes refuse it.
    return CheckTypedRegion(outer, inner, from, to, scaleToFit, RevolutionAxis::kY);
  }
  // The region is proved in its own x, where the person typed it: its curves shifted by an h no
  // double is (pi/2) would no longer meet exactly at their crossings, and a refusal would name a
  // place the person never typed. The shifted curves below only draw and measure it.
  const RegionCheck proved = CheckRegion(outer, inner, fromText, toText);
  if (!proved.region) {
    const RegionRefusal& refusal = proved.refusal;
    const std::size_t named = refusal.message.find(": ");
    TypedProfileCheck check =
        Refused(refusal.field, refusal.message.substr(0, named) + ": about " + line + ", " +
                                   refusal.message.substr(named + 2));
    check.refusal.position = refusal.position;
    return check;
  }
  // The side of the line, of the ends and h as typed: the one place h's enclosure matters.
  const Order fromOrder = Compare(fromText, h);
  const Order toOrder = Compare(toText, h);
  const bool right = fromOrder == Order::kAbove || fromOrder == Order::kEqual;
  const bool left = toOrder == Order::kBelow || toOrder == Order::kEqual;
  if (!right && !left) {
    const bool across = fromOrder == Order::kBelow && toOrder == Order::kAbove;
    return Refused(RegionField::kFrom,
                   "axis: about " + line + " the region must lie on one side of the line (a >= " +
                       h + " or b <= " + h + ")" +
                       (across ? ", but it runs from x = " : ", and that could not be shown for x = ") +
                       fromText + (across ? " to x = " : " and x = ") + toText);
  }
  const std::string shift = "(x + (" + h + "))";
  const std::string shiftedOuter = WithNameReplaced(outer, "x", shift);
  const std::string shiftedInner = washers ? WithNameReplaced(inner, "x", shift) : "";
  const std::string shiftedFrom = "(" + fromText + ") - (" + h + ")";
  const std::string shiftedTo = "(" + toText + ") - (" + h + ")";
  ParsedExpression outerParsed = ParseExpression(shiftedOuter);
  ParsedExpression innerParsed = ParseExpression(shiftedInner);
  if (!outerParsed.expression || (washers && !innerParsed.expression)) {
    return Refused(RegionField::kOuter, "f(x): about " + line + " its shifted curves cannot be read");
  }
  Region shifted;
  shifted.outerText = shiftedOuter;
  shifted.innerText = shiftedInner;
  shifted.fromText = shiftedFrom;
  shifted.toText = shiftedTo;
  shifted.outer = std::move(*outerParsed.expression);
  if (washers) {
    shifted.inner = std::move(*innerParsed.expression);
  }
  // The nearest doubles of the shifted ends, kept on the side of the axis the region was shown
  // on: an end on the line itself may round to a hair beyond it.
  shifted.from = EndValue(shiftedFrom);
  shifted.to = EndValue(shiftedTo);
  if (right) {
    shifted.from = std::fmax(shifted.from, 0.0);
  } else {
    shifted.to = std::fmin(shifted.to, 0.0);
  }
  if (!(shifted.from < shifted.to)) {
    return Refused(RegionField::kTo, "b: about " + line + " the region is too narrow to draw");
  }
  TypedProfileCheck check = FitProvedRegion(std::move(shifted), scaleToFit, RevolutionAxis::kY);
  if (!check.profile) {
    return check;
  }
  TypedProfile& profile = *check.profile;
  profile.radiusText_ = shiftedOuter;
  profile.innerRadiusText_ = shiftedInner;
  profile.radiusFromText_ = shiftedFrom;
  profile.radiusToText_ = shiftedTo;
  profile.text_ = std::string(outer);
  profile.innerText_ = washers ? std::string(inner) : std::string();
  profile.fromText_ = fromText;
  profile.toText_ = toText;
  profile.axisVariable_ = 'x';
  profile.axisOffset_ = h;
  profile.axisOffsetValue_ = EndValue(h);
  profile.crossings_ = said;
  profile.inexactEnds_ = inexactEnds;
  return check;
}

TypedProfileCheck CheckRegionAboutAxis(std::string_view outer, std::string_view inner,
                                       std::string_view from, std::string_view to,
                                       bool scaleToFit, std::string_view axis, char variable) {
  const std::string_view named = Trimmed(axis);
  const std::optional<std::string> line = AxisLineOffset(named, 'y');
  const std::optional<std::string> upright = AxisLineOffset(named, 'x');
  if (!line && !upright && named != "x" && named != "y") {
    return Refused(RegionField::kFrom, "axis: a line y = K or x = H, such as y = -1 or x = pi/2, not '" +
                                           std::string(named) + "'");
  }
  if (variable == 'y') {
    if (line || upright) {
      return CheckRegionInYAboutLine(outer, inner, from, to, scaleToFit, upright ? 'x' : 'y',
                                     upright ? *upright : *line);
    }
    return CheckRegionInY(outer, inner, from, to, scaleToFit,
                          named == "y" ? RevolutionAxis::kY : RevolutionAxis::kX);
  }
  if (line) {
    return CheckRegionAboutLine(outer, inner, from, to, scaleToFit, *line);
  }
  if (upright) {
    return CheckRegionAboutVerticalLine(outer, inner, from, to, scaleToFit, *upright);
  }
  return CheckTypedRegion(outer, inner, from, to, scaleToFit,
                         named == "y" ? RevolutionAxis::kY : RevolutionAxis::kX);
}

bool IsAxisRefusal(const TypedProfileCheck& check) {
  return !check.profile && check.message.rfind("axis: ", 0) == 0;
}
