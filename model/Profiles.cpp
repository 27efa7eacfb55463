#include "model/Profiles.h"

#include <cmath>

#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

double Profile(double x) {
  switch (viewSettings.profile) {
    case 0:
      return std::fabs(x);
    case 1:
      return x * x;
    case 2:
      // Inside [-1, 1] the upper half circle; beyond it the parabola 2 - 2x^2, which meets the
      // circle at both ends and is what the slope samples just past x = 1 see.
      if (x >= -1.0 && x <= 1.0) {
        return std::sqrt(std::fabs(1.0 - x * x));
      }
      return 2.0 - (x * x + x * x);
    case 3:
      return std::sqrt(std::fabs(x));
    case kTypedProfile:
      if (const TypedProfile* typed = CurrentTypedProfile()) {
        return typed->Value(x);
      }
      return x;
    default:
      return x;
  }
}

std::int16_t XToColumn(double x) {
  return static_cast<std::int16_t>(static_cast<int>((x - (-2.0)) * 100.0));
}

std::int16_t YToRow(double y) {
  // The product is truncated before it is subtracted, so rows of points just below a pixel
  // boundary round the same way as the projection of the renderer.
  return static_cast<std::int16_t>(300 - static_cast<int>((y - (-1.5)) * 100.0));
}

double ColumnToX(std::int16_t column) {
  return -2.0 - (column * (-0.01));
}
