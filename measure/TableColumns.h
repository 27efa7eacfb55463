// The layout of the table of measures, read by the text table, the Measures window's template
// and the window that fills it: the columns in their order with their titles, and which kinds of
// row have which cells.
#pragma once

namespace measure {

enum TableColumn {
  kVolumeColumn,
  kVolumeErrorColumn,
  kVolumeBoundColumn,
  kSidesColumn,
  kSidesErrorColumn,
  kStepsColumn,
  kAreaColumn,
  kAreaErrorColumn,
  kAreaBoundColumn,
  kTableColumns
};

// The exact values; an approximation's solid with circular sections; the same solid as drawn.
enum class TableRow { Exact, Ideal, Drawn };

// Each bound stands after its own error, under a title that names its measure.
constexpr const char* kColumnTitles[kTableColumns] = {
    "volume", "error %", "vol. bound", "sides", "error %",
    "steps",  "area",    "error %",    "area bound"};

// The caption of the Measures window's frame of circular rows (measure/IntegralText.h).
inline constexpr const char* kCircularSections = "Circular sections";

// What follows the sum drawn under the Measures window's table and says what the columns measure:
// about the x axis, and about the y axis, where the shells' solid is measured by its whole
// boundary.
constexpr const char* kFootAboutX =
    "Areas leave out the end discs; errors in per cent. A rule's name, or Up and Down, draws it.";
constexpr const char* kFootAboutY = "Sides: the tops, against the curved surface; area: the whole boundary.";
// After a typed region's surfaces of revolution (measure/CurveSurface.h), which open the line
// in their place, what the columns measure.
constexpr const char* kFootAfterSurfacesAboutX = ". Areas leave out the end discs; errors in per cent.";
constexpr const char* kFootAfterSurfacesAboutY = "; the sides: the tops; area: the whole boundary.";

// The exact row has its three values only. The drawn rows have the volume's bound of the solid
// drawn, which is not the ideal one's: its polygons lie inside the circles, a hole's too, so
// that a washer drawn may hold more than its ideal solid there. They have no area bound.
constexpr bool HasCell(TableRow row, int column) {
  switch (row) {
    case TableRow::Exact:
      return column == kVolumeColumn || column == kSidesColumn || column == kAreaColumn;
    case TableRow::Drawn:
      return column != kAreaBoundColumn;
    case TableRow::Ideal:
      break;
  }
  return column >= 0 && column < kTableColumns;
}

}  // namespace measure
