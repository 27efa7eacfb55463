#include "model/Pieces.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/CurrentRegion.h"

namespace {

// The radii of one piece over x0..x1 by the approximation's rule, from a curve's radii at the ends.
void ApplyRule(std::int16_t approximation, double left, double right, double& r0, double& r1) {
  if (approximation == kFrustumsApproximation) {
    r0 = left;
    r1 = right;
    return;
  }
  const double r =
      approximation == kCenteredApproximation ? (left + right) * 0.5 : std::min(left, right);
  r0 = r;
  r1 = r;
}

}  // namespace

void ApproximationPieces(std::int16_t approximation, int cylinders, ApproximationPiece* pieces) {
  assert(cylinders >= 1 && cylinders <= kMaxPieces && "ApproximationPieces needs 1..99 cylinders");
  const bool washers = HasInnerCurve();
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / cylinders;
  double x = from;
  double left = std::fabs(OuterCurve(x));
  double innerLeft = washers ? InnerCurve(x) : 0.0;
  for (int i = 0; i < cylinders; ++i) {
    const double next = x + dx;
    const double right = std::fabs(OuterCurve(next));
    const double innerRight = washers ? InnerCurve(next) : 0.0;
    ApproximationPiece& piece = pieces[i];
    piece.x0 = x;
    piece.x1 = next;
    ApplyRule(approximation, left, right, piece.r0, piece.r1);
    ApplyRule(approximation, innerLeft, innerRight, piece.q0, piece.q1);
    x = next;
    left = right;
    innerLeft = innerRight;
  }
}
