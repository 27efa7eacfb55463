#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/headless/HeadlessDisplay.h"
#include "render/ScanConvert.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

using render_test::MainVBTest;
using render_test::MakeFaces;
using render_test::MakeVertices;
using render_test::PlaceVertex;
using render_test::SetFace;

class RenderScanConvert : public MainVBTest {};

// Rows of the table that hold an entry, as "row:min-max" items.
std::string EnteredRows() {
  const EdgeTable& table = GetEdgeTable();
  std::string rows;
  for (int y = 0; y < kEdgeRows; ++y) {
    if (table.maxX[y] != kEmptyMaxX) {
      rows += std::to_string(y) + ":" + std::to_string(table.minX[y]) + "-" +
              std::to_string(table.maxX[y]) + " ";
    }
  }
  return rows;
}

TEST(RenderScanConvertDivision, TruncatesTowardZeroOverTheWholeRangeOfTheFiller) {
  for (int d = 1; d < kEdgeColumns; ++d) {
    for (int n = -32767; n <= 32767; ++n) {
      ASSERT_EQ(TruncatingDivide(n, d), n / d) << n << " / " << d;
    }
  }
}

// At the largest picture the numerators reach 3999 * 64 and the divisors 3999. A truncation is
// hardest just below a multiple of the divisor, where the reciprocal's excess could carry the
// product over: every multiple within the range, each side of it, for every divisor.
TEST(RenderScanConvertDivision, TruncatesTowardZeroJustBelowAndAboveEveryMultipleAtTheLargestSize) {
  for (int d = 1; d < kMaxPictureSide; ++d) {
    for (int multiple = 0; multiple < kDivideNumeratorLimit; multiple += d) {
      for (const int n : {multiple - 1, multiple, multiple + 1}) {
        if (n >= kDivideNumeratorLimit) {
          continue;
        }
        ASSERT_EQ(TruncatingDivide(n, d), n / d) << n << " / " << d;
        ASSERT_EQ(TruncatingDivide(-n, d), -n / d) << -n << " / " << d;
      }
    }
  }
  EXPECT_EQ(TruncatingDivide(kDivideNumeratorLimit - 1, kMaxPictureSide - 1),
            (kDivideNumeratorLimit - 1) / (kMaxPictureSide - 1));
  EXPECT_GT(kDivideNumeratorLimit, (kMaxPictureSide - 1) * 64) << "a column difference in fixed point";
}

TEST_F(RenderScanConvert, WalkEdgeEntersTruncatedColumnsOnEveryRowOfTheEdge) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    const char* rows;
  };
  const Case cases[] = {
      {"step 213", 0, 0, 10, 3, "0:0-0 1:3-3 2:6-6 3:9-9 "},
      {"step -213 truncates toward zero", 10, 0, 0, 3, "0:10-10 1:6-6 2:3-3 3:0-0 "},
      {"bottom-up walks as top-down", 10, 3, 0, 0, "0:0-0 1:3-3 2:6-6 3:9-9 "},
      {"horizontal enters its first end only", 20, 50, 30, 50, "50:20-20 "},
      {"horizontal right to left", 30, 50, 20, 50, "50:30-30 "},
      {"vertical", 7, 297, 7, 299, "297:7-7 298:7-7 299:7-7 "},
      {"single point", 399, 0, 399, 0, "0:399-399 "},
      {"negative column step floors", 5, 10, 4, 12, "10:5-5 11:4-4 12:4-4 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEdgeTable();
    WalkEdge(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), 90,
             static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2), 90);
    EXPECT_EQ(EnteredRows(), c.rows);
  }
}

TEST_F(RenderScanConvert, WalkEdgeCarriesColoursAndKeepsTheFirstEdgesColour) {
  ResetEdgeTable();
  // 63 rows from 80 to 143: a colour step of exactly 128, one palette index per row.
  WalkEdge(10, 0, 80, 10, 63, 143);
  const EdgeTable& table = GetEdgeTable();
  for (int y = 0; y <= 63; ++y) {
    EXPECT_EQ(table.minColour[y], 80 + y);
    EXPECT_EQ(table.maxColour[y], 80 + y);
  }
  // A later edge through the same columns replaces nothing; a strictly wider one does.
  WalkEdge(10, 0, 200, 10, 63, 200);
  EXPECT_EQ(table.minColour[5], 85);
  EXPECT_EQ(table.maxColour[5], 85);
  WalkEdge(11, 5, 201, 11, 5, 201);
  EXPECT_EQ(table.minColour[5], 85);
  EXPECT_EQ(table.maxX[5], 11);
  EXPECT_EQ(table.maxColour[5], 201);
  // Decreasing colours truncate toward zero like the columns: 143 - 10 over 3 rows steps -426.
  ResetEdgeTable();
  WalkEdge(0, 0, 143, 0, 3, 133);
  EXPECT_EQ(table.minColour[1], 139);  // (143 * 128 - 426) >> 7 = 139.67 -> 139
  EXPECT_EQ(table.minColour[3], 133);
}

TEST_F(RenderScanConvert, WalkEdgeRefusesEndsOutsideTheBuffer) {
  const int outside[][4] = {{-1, 0, 5, 5}, {0, -1, 5, 5}, {5, 5, 400, 5}, {5, 5, 5, 300}};
  for (const auto& e : outside) {
    ResetEdgeTable();
    WalkEdge(static_cast<std::int16_t>(e[0]), static_cast<std::int16_t>(e[1]), 90,
             static_cast<std::int16_t>(e[2]), static_cast<std::int16_t>(e[3]), 90);
    EXPECT_EQ(EnteredRows(), "");
  }
}

TEST_F(RenderScanConvert, FillSpansWritesInclusiveSpansWithInterpolatedColours) {
  ResetEdgeTable();
  WalkEdge(100, 10, 90, 100, 10, 90);  // minX 100 and maxX 103, one colour
  WalkEdge(103, 10, 90, 103, 10, 90);
  WalkEdge(10, 20, 80, 10, 20, 80);  // W = 63 from 80 to 143: step 128
  WalkEdge(73, 20, 143, 73, 20, 143);
  WalkEdge(50, 30, 170, 50, 30, 170);    // W = 0: one pixel
  WalkEdge(200, 40, 143, 200, 40, 143);  // falling colours: 143 to 80 over 3 columns
  WalkEdge(197, 40, 80, 197, 40, 80);
  FillSpans();

  EXPECT_EQ(Picture(98, 10, 8, 1), "..####../");
  for (int x = 100; x <= 103; ++x) {
    EXPECT_EQ(Pixel(x, 10), 90);
  }
  for (int x = 10; x <= 73; ++x) {
    EXPECT_EQ(Pixel(x, 20), 80 + (x - 10)) << x;
  }
  EXPECT_EQ(Picture(48, 30, 5, 1), "..#../");
  EXPECT_EQ(Pixel(50, 30), 170);
  // From 80 at column 197 toward 143: step 63 * 128 / 3 = 2688, colours 80, 101, 122, 143.
  const int falling[] = {80, 101, 122, 143};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Pixel(197 + i, 40), falling[i]);
  }
  // Nothing else in the frame changed.
  int written = 0;
  for (std::uint8_t index : Frame()) {
    written += index != backgroundColour;
  }
  EXPECT_EQ(written, 4 + 64 + 1 + 4);
}

TEST_F(RenderScanConvert, CapTriangleWithRepeatedCentreFillsTheTriangle) {
  MakeVertices(3);
  PlaceVertex(0, 20, 2, 90);  // A
  PlaceVertex(1, 26, 8, 90);  // B
  PlaceVertex(2, 14, 8, 90);  // C = D
  MakeFaces(1);
  SetFace(0, 1, 0, 0, 1, 2, 2);
  DrawFlatQuad(faces[0], 150);
  const std::string triangle = Picture(12, 0, 17, 10);
  EXPECT_EQ(triangle,
            "................./"
            "................./"
            "........#......../"
            ".......###......./"
            "......#####....../"
            ".....#######...../"
            "....#########..../"
            "...###########.../"
            "..#############../"
            "................./");
  for (int y = 2; y <= 8; ++y) {
    for (int x = 20 - (y - 2); x <= 20 + (y - 2); ++x) {
      EXPECT_EQ(Pixel(x, y), 150);
    }
  }
  // The same triangle given as three corners and a fourth equal to the first.
  ClearFrame();
  SetFace(0, 1, 0, 0, 1, 2, 0);
  DrawFlatQuad(faces[0], 150);
  EXPECT_EQ(Picture(12, 0, 17, 10), triangle);
}

TEST_F(RenderScanConvert, SmoothQuadInterpolatesCornerShadesAndFlatQuadIgnoresThem) {
  MakeVertices(4);
  PlaceVertex(0, 10, 10, 80);  // A top left
  PlaceVertex(1, 17, 10, 87);  // B top right
  PlaceVertex(2, 17, 13, 87);  // C bottom right
  PlaceVertex(3, 10, 13, 80);  // D bottom left
  MakeFaces(1);
  SetFace(0, 0, 0, 0, 1, 2, 3);
  DrawSmoothQuad(faces[0]);
  for (int y = 10; y <= 13; ++y) {
    for (int x = 10; x <= 17; ++x) {
      EXPECT_EQ(Pixel(x, y), 80 + (x - 10)) << x << "," << y;
    }
  }
  EXPECT_EQ(Picture(9, 9, 10, 6),
            "........../"
            ".########./"
            ".########./"
            ".########./"
            ".########./"
            "........../");
  DrawFlatQuad(faces[0], 150);
  for (int y = 10; y <= 13; ++y) {
    for (int x = 10; x <= 17; ++x) {
      EXPECT_EQ(Pixel(x, y), 150);
    }
  }
}

TEST_F(RenderScanConvert, RowsLeftEmptyAreNeverWrittenWhateverTheirStaleColours) {
  // The first polygon leaves colours in rows 100..120; the second covers rows 10..12 only.
  MakeVertices(4);
  PlaceVertex(0, 50, 100, 200);
  PlaceVertex(1, 60, 100, 201);
  PlaceVertex(2, 60, 120, 202);
  PlaceVertex(3, 50, 120, 203);
  MakeFaces(1);
  SetFace(0, 0, 0, 0, 1, 2, 3);
  DrawSmoothQuad(faces[0]);
  ClearFrame();
  PlaceVertex(0, 5, 10, 90);
  PlaceVertex(1, 8, 10, 90);
  PlaceVertex(2, 8, 12, 90);
  PlaceVertex(3, 5, 12, 90);
  DrawSmoothQuad(faces[0]);
  const EdgeTable& table = GetEdgeTable();
  EXPECT_EQ(table.minColour[110], 201);  // stale, still there
  EXPECT_EQ(EnteredRows(), "10:5-8 11:5-8 12:5-8 ");
  int written = 0;
  for (std::uint8_t index : Frame()) {
    written += index != backgroundColour;
  }
  EXPECT_EQ(written, 12);
}

TEST_F(RenderScanConvert, WireframeOutlinesInIndexZeroAndStillResetsTheTable) {
  MakeVertices(4);
  PlaceVertex(0, 10, 10, 80);
  PlaceVertex(1, 14, 10, 90);
  PlaceVertex(2, 14, 13, 100);
  PlaceVertex(3, 10, 13, 110);
  MakeFaces(1);
  SetFace(0, 0, 0, 0, 1, 2, 3);
  viewSettings.drawMode = 1;
  WalkEdge(200, 200, 90, 200, 210, 90);  // left over from before
  for (int flat = 0; flat < 2; ++flat) {
    SCOPED_TRACE(flat ? "DrawFlatQuad" : "DrawSmoothQuad");
    ClearFrame();
    if (flat) {
      DrawFlatQuad(faces[0], 150);
    } else {
      DrawSmoothQuad(faces[0]);
    }
    EXPECT_EQ(EnteredRows(), "");
    EXPECT_EQ(Picture(9, 9, 7, 6),
              "......./"
              ".#####./"
              ".#...#./"
              ".#...#./"
              ".#####./"
              "......./");
    for (std::uint8_t index : Frame()) {
      ASSERT_TRUE(index == backgroundColour || index == 0);
    }
  }
}

TEST_F(RenderScanConvert, FillSpansWritesNothingWithoutAUsableMainVB) {
  ResetEdgeTable();
  WalkEdge(10, 10, 90, 20, 20, 90);
  const int realVB = viewerState.mainVB;
  const std::vector<std::uint8_t> before = Frame();

  // A slot that holds no VB: the library reports it and gives no address.
  viewerState.mainVB = 17;
  FillSpans();
  EXPECT_FALSE(platform::headless::MessageBoxes().empty());

  // A VB whose rows are shorter than the main VB's.
  viewerState.mainVB = vbManager.New(100, 300);
  ASSERT_GE(viewerState.mainVB, 0);
  vbManager.Set(viewerState.mainVB);
  vbManager.Clear(backgroundColour);
  FillSpans();
  const std::uint8_t* narrow = vbManager.GetAddress(viewerState.mainVB);
  for (int i = 0; i < 100 * 300; ++i) {
    ASSERT_EQ(narrow[i], backgroundColour);
  }

  vbManager.Delete(viewerState.mainVB);
  viewerState.mainVB = realVB;
  vbManager.Set(realVB);
  EXPECT_EQ(Frame(), before);
}

}  // namespace

namespace {

// A wide line drawn band by band is the line drawn whole, wherever an edge between two bands
// falls: the squares of its points reach into the band next to theirs, which draws its part.
TEST(RenderScanConvertBands, WideLinesAreWholeAcrossEveryEdgeBetweenBands) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{2, 20, 61, 20}, {0, 18, 63, 24}, {5, 3, 40, 45}, {30, 1, 30, 46}, {60, 40, 3, 9}};
  const auto draw = [&](int lineWidth, int firstRow, int lastRow, std::vector<std::uint8_t>* pixels) {
    auto band = std::make_unique<FillBand>();
    band->width = kWidth;
    band->height = kHeight;
    band->firstRow = firstRow;
    band->lastRow = lastRow;
    band->lineWidth = lineWidth;
    band->pixels = pixels->data();
    band->stride = kWidth;
    for (const auto& l : lines) {
      DrawLineInBand(*band, l.x1, l.y1, l.x2, l.y2, 7);
    }
  };
  for (const int lineWidth : {2, 3, 4, 5}) {
    std::vector<std::uint8_t> whole(kWidth * kHeight, 0);
    draw(lineWidth, 0, kHeight - 1, &whole);
    for (int edge = 1; edge < kHeight; ++edge) {
      std::vector<std::uint8_t> banded(kWidth * kHeight, 0);
      draw(lineWidth, 0, edge - 1, &banded);
      draw(lineWidth, edge, kHeight - 1, &banded);
      ASSERT_TRUE(banded == whole) << "lines " << lineWidth << " wide, bands split at row "
                                   << edge;
    }
  }
}

}  // namespace
