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

// The exact row has its three values only. The drawn rows have no bounds: their solid lies
// inside the ideal one, so that only a lower bound would carry over.
constexpr bool HasCell(TableRow row, int column) {
  switch (row) {
    case TableRow::Exact:
      return column == kVolumeColumn || column == kSidesColumn || column == kAreaColumn;
    case TableRow::Drawn:
      return column != kVolumeBoundColumn && column != kAreaBoundColumn;
    case TableRow::Ideal:
      break;
  }
  return column >= 0 && column < kTableColumns;
}

}  // namespace measure
