#include "model/CurvesInY.h"

#include <string>

#include "formula/ExpressionTokens.h"
#include "formula/NameReplacement.h"
#include "model/AxisLine.h"

namespace {

// The first x of a text in y, counted in characters from 1, or 0.
std::size_t FirstX(std::string_view text) {
  const Tokens tokens = Tokenize(text);
  for (const Token& token : tokens.tokens) {
    if (token.kind == TokenKind::kName && token.text == "x") {
      return token.position;
    }
  }
  return 0;
}

void ReplaceAll(std::string* text, std::string_view from, std::string_view to) {
  for (std::size_t at = text->find(from); at != std::string::npos;
       at = text->find(from, at + to.size())) {
    text->replace(at, from.size(), to);
  }
}

// A message about the region read in x, said of the region in y: its curves and points in y, and
// the axes the other way round.
std::string InY(std::string message) {
  ReplaceAll(&message, "x axis", "\x01");
  ReplaceAll(&message, "y axis", "x axis");
  ReplaceAll(&message, "\x01", "y axis");
  ReplaceAll(&message, "f(x)", "f(y)");
  ReplaceAll(&message, "g(x)", "g(y)");
  // Places and lines both ways: a point at x = 0.5 of the region in x is at y = 0.5 of the
  // region in y, and the line y = 2 it is revolved about is the line x = 2.
  ReplaceAll(&message, "x = ", "\x02");
  ReplaceAll(&message, "y = ", "x = ");
  ReplaceAll(&message, "\x02", "y = ");
  ReplaceAll(&message, "the variable is x", "the variable is y");
  // About a line: the line y = k of the region in x stands upright for the region in y.
  ReplaceAll(&message, "is above the line", "is right of the line");
  ReplaceAll(&message, "is below the line", "is left of the line");
  return message;
}

}  // namespace

// The region in y is the region in x of the same formulas: about the axis the other way round,
// or about the line the other way round (x = h of the curves in y is y = h of the curves in x).
TypedProfileCheck CheckRegionInY(std::string_view outer, std::string_view inner,
                                 std::string_view from, std::string_view to, bool scaleToFit,
                                 RevolutionAxis axis, char lineVariable, std::string_view offset) {
  const struct {
    RegionField field;
    std::string_view text;
    const char* name;
  } texts[] = {{RegionField::kOuter, outer, "f(y)"},
               {RegionField::kInner, inner, "g(y)"},
               {RegionField::kFrom, from, "c"},
               {RegionField::kTo, to, "d"}};
  for (const auto& t : texts) {
    if (const std::size_t x = FirstX(t.text); x != 0) {
      TypedProfileCheck check;
      check.refusal = {t.field, x,
                       std::string(t.name) + ": x at character " + std::to_string(x) +
                           ": the curves are in y, x = f(y)"};
      check.message = check.refusal.message;
      return check;
    }
  }
  const std::string outerInX = WithNameReplaced(outer, "y", "x");
  const std::string innerInX = WithNameReplaced(inner, "y", "x");
  const std::string fromInX = WithNameReplaced(from, "y", "x");
  const std::string toInX = WithNameReplaced(to, "y", "x");
  const RevolutionAxis inX = axis == RevolutionAxis::kY ? RevolutionAxis::kX : RevolutionAxis::kY;
  const bool aboutLine = lineVariable != 0;
  TypedProfileCheck check =
      !aboutLine ? CheckTypedRegion(outerInX, innerInX, fromInX, toInX, scaleToFit, inX)
      : lineVariable == 'x'
          ? CheckRegionAboutLine(outerInX, innerInX, fromInX, toInX, scaleToFit, offset)
          : CheckRegionAboutVerticalLine(outerInX, innerInX, fromInX, toInX, scaleToFit, offset);
  if (!check.profile) {
    check.message = InY(check.message);
    check.refusal.message = check.message;
    return check;
  }
  TypedProfile& profile = *check.profile;
  const bool swapped = profile.text_ != outerInX;  // between crossings the outer one may change
  if (aboutLine) {
    // The radii are the distances from the line, in x as they are revolved; the line is named
    // in the person's letters.
    profile.axisVariable_ = lineVariable;
  } else {
    profile.radiusText_ = profile.text_;
    profile.innerRadiusText_ = profile.innerText_;
  }
  profile.text_ = std::string(swapped ? inner : outer);
  profile.innerText_ =
      profile.innerRadiusText_.empty() ? std::string() : std::string(swapped ? outer : inner);
  profile.variable_ = 'y';
  profile.crossings_ = InY(profile.crossings_);
  if (swapped) {
    // The sentence names the outer curve by its text: in y again.
    ReplaceAll(&profile.crossings_, "y = " + profile.radiusText_ + " is the outer",
               "x = " + profile.text_ + " is the outer");
  }
  return check;
}

TypedProfileCheck CheckRegionInYAboutLine(std::string_view outer, std::string_view inner,
                                          std::string_view from, std::string_view to,
                                          bool scaleToFit, char lineVariable,
                                          std::string_view offset) {
  return CheckRegionInY(outer, inner, from, to, scaleToFit, RevolutionAxis::kX, lineVariable,
                        offset);
}
