#include "render/ProfileCurve.h"

#include <cstdint>

#include "model/Profiles.h"
#include "vb/VBManager.h"

namespace {

constexpr int kCurveColour = 207;

}  // namespace

void DrawProfileCurve() {
  const std::int16_t firstColumn = XToColumn(-1.0);
  const std::int16_t lastColumn = XToColumn(1.0);
  int previousRow = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    // The signed value: the curve shows the profile itself, not the radius.
    const double y = Profile(ColumnToX(static_cast<std::int16_t>(column)));
    const int row = YToRow(y);
    if (column != firstColumn) {
      vbManager.Line(column - 1, previousRow, column, row, kCurveColour);
    }
    previousRow = row;
  }
}
