#include "model/TypicalPiece.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formula/ExpressionParser.h"
#include "model/CurrentRegion.h"
#include "settings/ViewSettings.h"

namespace {

double CurrentShift() {
  const TypedProfile* typed =
      viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  return typed != nullptr ? PersonsXShift(*typed) : 0.0;
}

// The pieces' x the piece is chosen by: the one kept, within the interval, or its middle.
double ChosenX() {
  const double from = RegionFrom();
  const double to = RegionTo();
  const double x = viewSettings.typicalPieceX - CurrentShift();
  return std::isnan(x) ? from + (to - from) / 2.0 : std::clamp(x, from, to);
}

// The slice of the `count` slices [x0[i], x1[i]] that holds x; slices are contiguous, in either
// order, and an x on an end shared by two belongs to the one of larger x.
template <typename Slice>
int SliceHolding(const Slice* slices, int count, double x) {
  int best = -1;
  int leftmost = 0;
  for (int i = 0; i < count; ++i) {
    if (slices[i].x0 <= x && (best < 0 || slices[i].x0 >= slices[best].x0)) {
      best = i;
    }
    leftmost = slices[i].x0 < slices[leftmost].x0 ? i : leftmost;
  }
  // An x left of every slice (rounding at a) takes the leftmost.
  return best >= 0 ? best : leftmost;
}

// While the growth animation runs (cylinders below the count it runs toward), the piece is the
// newest one: the shell just added from the axis outward, or the last of the cylinders drawn,
// so that the animation steps the piece's term and its sum on with the pieces.
bool Growing() {
  const ViewSettings& s = viewSettings;
  return s.targetCylinders > s.cylinders && s.targetCylinders <= kCylindersMax;
}

}  // namespace

double PersonsXShift(const TypedProfile& typed) {
  constexpr std::string_view kVerticalLine = "x = ";
  const std::string line = typed.AxisLine();
  if (typed.Variable() != 'x' || line.rfind(kVerticalLine, 0) != 0) {
    return 0.0;
  }
  const ParsedExpression h = ParseExpression(line.substr(kVerticalLine.size()));
  return h.expression ? h.expression->Value(0.0) : 0.0;
}

double TypedPieceX(std::string_view text) {
  const ParsedExpression parsed = ParseExpression(text);
  if (!parsed.expression || parsed.expression->DependsOnX()) {
    return std::nan("");
  }
  const double x = parsed.expression->Value(0.0);
  return std::isfinite(x) ? x : std::nan("");
}

PersonsInterval IntervalOf(const TypedProfile* typed) {
  if (typed == nullptr) {
    return {};
  }
  const double shift = PersonsXShift(*typed);
  return {typed->From() + shift, typed->To() + shift};
}

PersonsInterval CurrentPersonsInterval() {
  const double shift = CurrentShift();
  return {RegionFrom() + shift, RegionTo() + shift};
}

TypicalPiece CurrentTypicalPiece() {
  TypicalPiece typical;
  const double x = ChosenX();
  const bool growing = Growing();
  if (RegionAxis() == RevolutionAxis::kY) {
    const ShellCounts counts = CurrentShellCounts();
    Shell shells[kMaxPieces];
    ApproximationShells(viewSettings.approximation, counts.count, shells);
    typical.shells = true;
    typical.count = counts.count;
    typical.index = growing ? counts.shown - 1 : SliceHolding(shells, counts.count, x);
    typical.shown = typical.index < counts.shown;
    typical.shell = shells[typical.index];
    typical.x0 = typical.shell.x0;
    typical.x1 = typical.shell.x1;
    return typical;
  }
  const int count = viewSettings.cylinders;
  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(viewSettings.approximation, count, pieces);
  typical.count = count;
  typical.index = growing ? count - 1 : SliceHolding(pieces, count, x);
  typical.piece = pieces[typical.index];
  typical.x0 = typical.piece.x0;
  typical.x1 = typical.piece.x1;
  return typical;
}

double RoundMiddle(const TypicalPiece& typical) {
  const double middle = typical.x0 + (typical.x1 - typical.x0) / 2.0 + CurrentShift();
  // Within a hundredth of the slice's width of its middle, so that the number reads as the
  // middle and lies plainly inside it.
  const double near = (typical.x1 - typical.x0) / 100.0;
  constexpr int kMostDigits = 17;
  for (int digits = 1; digits < kMostDigits; ++digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, middle);
    const double rounded = std::strtod(text, nullptr);
    if (std::fabs(rounded - middle) <= near) {
      return rounded;
    }
  }
  return middle;
}

bool InCurrentInterval(double x) {
  const PersonsInterval interval = CurrentPersonsInterval();
  return x >= interval.from && x <= interval.to;
}

double SteppedTypicalPieceX(int steps) {
  const TypicalPiece now = CurrentTypicalPiece();
  const double width = now.x1 - now.x0;
  // The slices are of one width: the middle of the one `steps` away, held within the interval.
  const double middle = now.x0 + width / 2.0 + steps * width;
  const double first = RegionFrom() + width / 2.0;
  const double last = RegionTo() - width / 2.0;
  return std::clamp(middle, std::min(first, last), std::max(first, last)) + CurrentShift();
}
