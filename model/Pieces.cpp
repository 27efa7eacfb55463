#include "model/Pieces.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/Profiles.h"

void ApproximationPieces(std::int16_t approximation, int cylinders, ApproximationPiece* pieces) {
  assert(cylinders >= 1 && cylinders <= kMaxPieces && "ApproximationPieces needs 1..99 cylinders");
  const double dx = 2.0 / cylinders;
  double x = -1.0;
  double left = std::fabs(Profile(x));
  for (int i = 0; i < cylinders; ++i) {
    const double next = x + dx;
    const double right = std::fabs(Profile(next));
    ApproximationPiece& piece = pieces[i];
    piece.x0 = x;
    piece.x1 = next;
    if (approximation == kFrustumsApproximation) {
      piece.r0 = left;
      piece.r1 = right;
    } else {
      const double r = approximation == kCenteredApproximation ? (left + right) * 0.5
                                                               : std::min(left, right);
      piece.r0 = r;
      piece.r1 = r;
    }
    x = next;
    left = right;
  }
}
