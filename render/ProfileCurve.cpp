/*
 * Turns the profile into a list of segments between neighbouring columns, then draws that list
 * through the line routine of whichever band is given.
 */
#include "render/ProfileCurve.h"

#include "model/Profiles.h"

namespace {

constexpr int kCurveColour = 207;

}  // namespace

void FindProfileCurve(const PictureFrame& picture, std::vector<CurveSegment>* segments) {
  const int firstColumn = picture.ColumnOf(-1.0);
  const int lastColumn = picture.ColumnOf(1.0);
  segments->clear();
  int previousRow = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    // The signed value: the curve shows the profile itself, not the radius.
    const int row = picture.RowOf(Profile(picture.XOfColumn(column)));
    // The first column only sets previousRow: at 400 x 300, columns 100 to 300 give 201 samples.
    if (column != firstColumn) {
      segments->push_back(CurveSegment{column - 1, previousRow, column, row});
    }
    previousRow = row;
  }
}

void DrawProfileCurveInBand(FillBand& band, const std::vector<CurveSegment>& segments) {
  for (const CurveSegment& s : segments) {
    DrawLineInBand(band, s.x1, s.y1, s.x2, s.y2, kCurveColour);
  }
}

// Needs the main band matched to the current picture, as SetPictureSize leaves it.
void DrawProfileCurve() {
  std::vector<CurveSegment> segments;
  FindProfileCurve(CurrentPicture(), &segments);
  DrawProfileCurveInBand(MainBand(), segments);
}
