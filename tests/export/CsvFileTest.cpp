// The CSV writer: a cell is written as it is unless it would split into more cells or rows when
// read back; then it is quoted, with its quotes doubled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/CsvFile.h"

namespace {

struct CellCase {
  const char* name;
  const char* cell;
  const char* written;
};

const CellCase kCells[] = {
    {"plain", "mean of |f(x0)| and |f(x1)|", "mean of |f(x0)| and |f(x1)|"},
    {"empty", "", ""},
    {"comma", "1,5", "\"1,5\""},
    {"quote", "the \"exact\" value", "\"the \"\"exact\"\" value\""},
    {"line break", "two\nlines", "\"two\nlines\""},
    {"carriage return", "a\rb", "\"a\rb\""},
};

TEST(CsvFile, EachCellReadsBackAsOneCell) {
  for (const CellCase& c : kCells) {
    EXPECT_EQ(CsvText({{"left", c.cell, "right"}}), std::string("left,") + c.written + ",right\n")
        << c.name;
  }
}

TEST(CsvFile, RowsEndInALineBreakAndKeepTheirEmptyCells) {
  EXPECT_EQ(CsvText({{"a", "b"}, {"total", "", "", "3"}, {}}), "a,b\ntotal,,,3\n\n");
  EXPECT_EQ(CsvText({}), "");
}

}  // namespace
