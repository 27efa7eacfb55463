#include "render/ScanConvert.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "render/LaneFiller.h"
#include "settings/ViewSettings.h"
#include "settings/ViewerState.h"
#include "vb/LinePoints.h"
#include "vb/VBManager.h"

namespace {

constexpr int kColumnFractionBits = 6;
constexpr int kColourFractionBits = 7;
constexpr int kColumnOne = 1 << kColumnFractionBits;
constexpr int kColourOne = 1 << kColourFractionBits;
static_assert((kMaxPictureSide - 1) * kColumnOne < kDivideNumeratorLimit,
              "a column difference of the largest picture must be a numerator of the division");
static_assert(255 * kColourOne < kDivideNumeratorLimit, "so must a colour difference");
static_assert((kNarrowColumns - 1) * kColumnOne < (1 << 15),
              "a picture kNarrowColumns wide keeps its columns in 16-bit lanes");
constexpr int kWireframeColour = 0;

// kCount pixels of a smooth span from the colour accumulator colour (7 fraction bits) in steps of
// step. A block of fixed size is what the compiler turns into a few vector operations, and a
// pixel's colour as colour + k * step is exactly the repeated addition: every accumulator inside
// a span lies in 0..255 * 128.
template <int kCount>
inline void SmoothBlock(std::uint8_t* out, int colour, int step) {
  std::uint8_t block[std::size_t{kCount}];
  for (int k = 0; k < kCount; ++k) {
    block[k] = static_cast<std::uint8_t>((colour + k * step) >> kColourFractionBits);
  }
  std::memcpy(out, block, sizeof block);
}

// kCount copies of value: the pixels of a flat span, or the empty bounds of a row of the table.
template <int kCount, typename T>
inline void FillBlock(T* out, T value) {
  T block[std::size_t{kCount}];
  std::fill(std::begin(block), std::end(block), value);
  std::memcpy(out, block, sizeof block);
}

// The spans of a face are a few to a few hundred pixels wide: whole blocks, and a last block
// that ends on the span's last pixel and overlaps the one before it with the same values, so no
// pixel is left to a loop of single stores and none outside the span is written.
void FillSmoothSpan(std::uint8_t* out, int count, int colour, int step) {
  if (count >= 16) {
    int x = 0;
    for (; x + 16 <= count; x += 16) {
      SmoothBlock<16>(out + x, colour + x * step, step);
    }
    if (x < count) {
      SmoothBlock<16>(out + count - 16, colour + (count - 16) * step, step);
    }
  } else if (count >= 8) {
    SmoothBlock<8>(out, colour, step);
    SmoothBlock<8>(out + count - 8, colour + (count - 8) * step, step);
  } else {
    for (int x = 0; x < count; ++x) {
      out[x] = static_cast<std::uint8_t>(colour >> kColourFractionBits);
      colour += step;
    }
  }
}

void FillFlatSpan(std::uint8_t* out, int count, std::uint8_t colour) {
  if (count >= 16) {
    int x = 0;
    for (; x + 16 <= count; x += 16) {
      FillBlock<16>(out + x, colour);
    }
    if (x < count) {
      FillBlock<16>(out + count - 16, colour);
    }
  } else if (count >= 8) {
    FillBlock<8>(out, colour);
    FillBlock<8>(out + count - 8, colour);
  } else if (count >= 4) {
    FillBlock<4>(out, colour);
    FillBlock<4>(out + count - 4, colour);
  } else {
    // One to three pixels: the first, the middle and the last cover them all.
    out[0] = colour;
    out[count / 2] = colour;
    out[count - 1] = colour;
  }
}

// Rows [usedFirst, usedLast] of a band are the only ones entered since the last reset; every row
// outside holds the empty values. A reset therefore only needs to empty these rows, and
// FillSpans only needs to look at them: a face of the mesh covers a few rows, not the whole
// table. The table's contents stay exactly what a reset of all rows and a walk over all rows
// would give.
FillBand mainBand;

// Enters kRows consecutive rows of an edge from row y, its accumulators at column and colour
// there. Entering a row again with the same column and colour changes nothing (neither test can
// pass a second time), so blocks may overlap. The colour accumulator lies in 0..255 * 128 and
// fits 16-bit lanes; the column one lies in 0..(width - 1) * 64, which fits them for pictures up
// to kNarrowColumns wide. In a wider one (kWide) the column is taken apart instead: with
// column = 64 * high + low and step = 64 * stepHigh + stepLow, low and stepLow in 0..63, row k's
// column (column + k * step) >> 6 is high + k * stepHigh + ((low + k * stepLow) >> 6) exactly,
// the shift rounding down either way; the last term stays below 1024, and the sum, a column of
// the picture, is right modulo 2^16 however the parts wrap. So every lane is 16 bits wide.
template <int kRows, bool kWide>
inline void EnterRows(EdgeTable& table, int y, int column, int columnStep, int colour,
                      int colourStep) {
  std::int16_t minX[std::size_t{kRows}];
  std::int16_t maxX[std::size_t{kRows}];
  std::uint8_t minColour[std::size_t{kRows}];
  std::uint8_t maxColour[std::size_t{kRows}];
  std::memcpy(minX, table.minX + y, sizeof minX);
  std::memcpy(maxX, table.maxX + y, sizeof maxX);
  std::memcpy(minColour, table.minColour + y, sizeof minColour);
  std::memcpy(maxColour, table.maxColour + y, sizeof maxColour);
  const int high = column >> kColumnFractionBits;
  const int low = column & (kColumnOne - 1);
  const int stepHigh = columnStep >> kColumnFractionBits;
  const int stepLow = columnStep & (kColumnOne - 1);
  for (int k = 0; k < kRows; ++k) {
    std::int16_t x = 0;
    if constexpr (kWide) {
      x = static_cast<std::int16_t>(
          static_cast<std::uint16_t>(high + k * stepHigh) +
          (static_cast<std::uint16_t>(low + k * stepLow) >> kColumnFractionBits));
    } else {
      x = static_cast<std::int16_t>(static_cast<std::int16_t>(column + k * columnStep) >>
                                    kColumnFractionBits);
    }
    const auto c = static_cast<std::uint8_t>(static_cast<std::uint16_t>(colour + k * colourStep) >>
                                             kColourFractionBits);
    const bool left = x < minX[k];
    const bool right = x > maxX[k];
    minX[k] = left ? x : minX[k];
    minColour[k] = left ? c : minColour[k];
    maxX[k] = right ? x : maxX[k];
    maxColour[k] = right ? c : maxColour[k];
  }
  std::memcpy(table.minX + y, minX, sizeof minX);
  std::memcpy(table.maxX + y, maxX, sizeof maxX);
  std::memcpy(table.minColour + y, minColour, sizeof minColour);
  std::memcpy(table.maxColour + y, maxColour, sizeof maxColour);
}

bool InsidePicture(const FillBand& band, int x, int y) {
  return x >= 0 && x < band.width && y >= 0 && y < band.height;
}

void DrawOutline(FillBand& band, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                 const MeshVertex& d) {
  DrawLineInBand(band, a.sx, a.sy, b.sx, b.sy, kWireframeColour);
  DrawLineInBand(band, b.sx, b.sy, c.sx, c.sy, kWireframeColour);
  DrawLineInBand(band, c.sx, c.sy, d.sx, d.sy, kWireframeColour);
  DrawLineInBand(band, d.sx, d.sy, a.sx, a.sy, kWireframeColour);
}

// Where a band's spans and lines go: its own pixels, or the main VB found now. Both calls report
// their own failures. A failed address (null), or a VB with fewer columns or rows than the
// picture, means there is no buffer to hold them.
struct Target {
  std::uint8_t* pixels;
  int stride;
};

std::optional<Target> FindTarget(const FillBand& band) {
  if (band.pixels != nullptr) {
    return Target{band.pixels, band.stride};
  }
  const int stride = vbManager.GetWidth(viewerState.mainVB);
  std::uint8_t* const pixels = vbManager.GetAddress(viewerState.mainVB);
  if (pixels == nullptr || stride < band.width ||
      vbManager.slots[viewerState.mainVB].height < band.height) {
    return std::nullopt;
  }
  return Target{pixels, stride};
}

const MeshVertex& Corner(std::int16_t index) {
  assert(vertices != nullptr && index >= 0 && index < vertexCount &&
         "DrawQuad: face corner outside the vertex array");
  return vertices[index];
}

}  // namespace

FillBand::FillBand() {
  std::fill(std::begin(table.minX), std::end(table.minX), kEmptyMinX);
  std::fill(std::begin(table.maxX), std::end(table.maxX), kEmptyMaxX);
  std::fill(std::begin(table.minColour), std::end(table.minColour), std::uint8_t{0});
  std::fill(std::begin(table.maxColour), std::end(table.maxColour), std::uint8_t{0});
}

FillBand& MainBand() {
  return mainBand;
}

void MatchMainBandToPicture() {
  const PictureFrame& picture = CurrentPicture();
  mainBand.firstRow = 0;
  mainBand.lastRow = picture.height - 1;
  mainBand.width = picture.width;
  mainBand.height = picture.height;
  mainBand.lineWidth = picture.lineWidth;
}

const EdgeTable& GetEdgeTable() {
  return mainBand.table;
}

namespace {

void ResetEdgeTable(FillBand& band) {
  // A face covers a few rows, emptied here in blocks of eight rows, stores of a fixed size,
  // rather than by two fills of a size known only now. A block may run past the used rows, since
  // every row outside them is empty already; the last one that would run past the table ends on
  // its last row instead.
  constexpr int kBlock = 8;
  EdgeTable& table = band.table;
  for (int y = band.usedFirst; y <= band.usedLast; y += kBlock) {
    const int first = std::min(y, kEdgeTableRows - kBlock);
    FillBlock<kBlock>(table.minX + first, kEmptyMinX);
    FillBlock<kBlock>(table.maxX + first, kEmptyMaxX);
  }
  band.usedFirst = kEdgeTableRows;
  band.usedLast = -1;
}

// The rows y .. y + rows - 1 of an edge at least eight rows long, in blocks of sixteen or eight
// rows, the last block ending on the last row. Apart from the short edges that most faces have,
// so that those take a path that needs few registers.
template <bool kWide>
[[gnu::noinline]] void EnterLongEdge(EdgeTable& table, int y, int rows, int column, int columnStep,
                                     int colour, int colourStep) {
  if (rows >= 16) {
    int k = 0;
    for (; k + 16 <= rows; k += 16) {
      EnterRows<16, kWide>(table, y + k, column + k * columnStep, columnStep,
                           colour + k * colourStep, colourStep);
    }
    if (k < rows) {
      k = rows - 16;
      EnterRows<16, kWide>(table, y + k, column + k * columnStep, columnStep,
                           colour + k * colourStep, colourStep);
    }
  } else {
    EnterRows<8, kWide>(table, y, column, columnStep, colour, colourStep);
    const int k = rows - 8;
    EnterRows<8, kWide>(table, y + k, column + k * columnStep, columnStep, colour + k * colourStep,
                        colourStep);
  }
}

// Enters column x with colour c into row y.
inline void EnterPoint(EdgeTable& table, int y, int x, int c) {
  if (x < table.minX[y]) {
    table.minX[y] = static_cast<std::int16_t>(x);
    table.minColour[y] = static_cast<std::uint8_t>(c);
  }
  if (x > table.maxX[y]) {
    table.maxX[y] = static_cast<std::int16_t>(x);
    table.maxColour[y] = static_cast<std::uint8_t>(c);
  }
}

// WalkEdge for two ends inside the picture, in the band's rows (kClipped) or in a band of the
// whole picture, leaving the rows in use to the caller: a face keeps track of them once for its
// four edges.
template <bool kClipped>
[[gnu::noinline]] void EnterEdge(FillBand& band, int x1, int y1, int c1, int x2, int y2, int c2) {
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(c1, c2);
  }
  int first = y1;
  int last = y2;
  if constexpr (kClipped) {
    first = std::max(y1, band.firstRow);
    last = std::min(y2, band.lastRow);
    if (first > last) {
      return;
    }
  }
  EdgeTable& table = band.table;
  const int n = y2 - y1;
  if (n <= 1) {
    // Most edges of a face span one or two rows. Such an edge enters its ends as they are:
    // within one row step both steps are the whole differences.
    if (y1 == first) {
      EnterPoint(table, y1, x1, c1);
    }
    if (n == 1 && y2 == last) {
      EnterPoint(table, y2, x2, c2);
    }
    return;
  }
  const int columnStep = TruncatingDivide((x2 - x1) * kColumnOne, n);
  const int colourStep = TruncatingDivide((c2 - c1) * kColourOne, n);
  // An edge that starts above the band starts where the walk from its top end reaches the
  // band's first row: the accumulators after k steps are exactly the start plus k steps. Both
  // stay between their two end values, so the column one never leaves the range of its lanes.
  const int skipped = first - y1;
  int column = x1 * kColumnOne + skipped * columnStep;
  int colour = c1 * kColourOne + skipped * colourStep;
  const int rows = last - first + 1;
  if (rows >= 8) {
    if (band.width <= kNarrowColumns) {
      EnterLongEdge<false>(table, first, rows, column, columnStep, colour, colourStep);
    } else {
      EnterLongEdge<true>(table, first, rows, column, columnStep, colour, colourStep);
    }
    return;
  }
  for (int y = first; y <= last; ++y) {
    EnterPoint(table, y, column >> kColumnFractionBits, colour >> kColourFractionBits);
    column += columnStep;
    colour += colourStep;
  }
}

// Every projected point lies well inside the picture. An edge that does not is refused whole, so
// that neither the table nor the pixels are touched outside their bounds; the columns between
// two inside ends stay inside because the truncated steps never pass the far end.
void WalkEdge(FillBand& band, int x1, int y1, int c1, int x2, int y2, int c2) {
  if (!InsidePicture(band, x1, y1) || !InsidePicture(band, x2, y2)) {
    return;
  }
  const int first = std::max(std::min(y1, y2), band.firstRow);
  const int last = std::min(std::max(y1, y2), band.lastRow);
  if (first > last) {
    return;
  }
  band.usedFirst = std::min(band.usedFirst, first);
  band.usedLast = std::max(band.usedLast, last);
  EnterEdge<true>(band, x1, y1, c1, x2, y2, c2);
}

void FillSpans(FillBand& band) {
  const std::optional<Target> target = FindTarget(band);
  if (!target) {
    return;
  }
  const EdgeTable& table = band.table;
  const int stride = target->stride;
  const int usedFirst = band.usedFirst;
  const int usedLast = band.usedLast;
  std::uint8_t* row = target->pixels + static_cast<std::ptrdiff_t>(usedFirst) * stride;
  for (int y = usedFirst; y <= usedLast; ++y, row += stride) {
    const int maxX = table.maxX[y];
    if (maxX == kEmptyMaxX) {
      continue;
    }
    const int minX = table.minX[y];
    const int minColour = table.minColour[y];
    const int maxColour = table.maxColour[y];
    std::uint8_t* const out = row + minX;
    const int width = maxX - minX;
    if (minColour == maxColour) {
      // A step of 0 keeps the one colour across the row.
      FillFlatSpan(out, width + 1, static_cast<std::uint8_t>(minColour));
      continue;
    }
    const int colourStep =
        width == 0 ? 0 : TruncatingDivide((maxColour - minColour) * kColourOne, width);
    FillSmoothSpan(out, width + 1, minColour * kColourOne, colourStep);
  }
}

}  // namespace

void ResetEdgeTable() {
  ResetEdgeTable(mainBand);
}

void WalkEdge(std::int16_t x1, std::int16_t y1, std::uint8_t c1, std::int16_t x2, std::int16_t y2,
              std::uint8_t c2) {
  WalkEdge(mainBand, x1, y1, c1, x2, y2, c2);
}

void FillSpans() {
  FillSpans(mainBand);
}

// The steps every face takes: reset the table (in every draw mode), then outline it in the
// wireframe mode, or else enter its four edges A->B, B->C, C->D, D->A with the given corner
// colours and fill the spans: flatColour for all four, or each corner's shade without one.
namespace {

void FillQuad(FillBand& band, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
              const MeshVertex& d, std::optional<std::uint8_t> flatColour) {
  const std::uint8_t ca = flatColour.value_or(a.shade);
  const std::uint8_t cb = flatColour.value_or(b.shade);
  const std::uint8_t cc = flatColour.value_or(c.shade);
  const std::uint8_t cd = flatColour.value_or(d.shade);
  if (InsidePicture(band, a.sx, a.sy) && InsidePicture(band, b.sx, b.sy) &&
      InsidePicture(band, c.sx, c.sy) && InsidePicture(band, d.sx, d.sy)) {
    // Every face of the mesh: its corners are checked once, and the rows its edges enter are
    // the rows from its top corner to its bottom one, as far as they lie in the band.
    const int top =
        std::max<int>(std::min(std::min(a.sy, b.sy), std::min(c.sy, d.sy)), band.firstRow);
    const int bottom =
        std::min<int>(std::max(std::max(a.sy, b.sy), std::max(c.sy, d.sy)), band.lastRow);
    if (top > bottom) {
      return;
    }
    band.usedFirst = top;
    band.usedLast = bottom;
    if (bottom - top + 1 >= kLaneFaceRows) {
      const LaneCorner corners[4] = {
          {a.sx, a.sy, ca}, {b.sx, b.sy, cb}, {c.sx, c.sy, cc}, {d.sx, d.sy, cd}};
      const std::optional<Target> target = FindTarget(band);
      FillQuadInLanes(band, corners, top, bottom, target ? target->pixels : nullptr,
                      target ? target->stride : 0);
      return;
    }
    if (band.firstRow == 0 && band.lastRow == band.height - 1) {
      EnterEdge<false>(band, a.sx, a.sy, ca, b.sx, b.sy, cb);
      EnterEdge<false>(band, b.sx, b.sy, cb, c.sx, c.sy, cc);
      EnterEdge<false>(band, c.sx, c.sy, cc, d.sx, d.sy, cd);
      EnterEdge<false>(band, d.sx, d.sy, cd, a.sx, a.sy, ca);
    } else {
      EnterEdge<true>(band, a.sx, a.sy, ca, b.sx, b.sy, cb);
      EnterEdge<true>(band, b.sx, b.sy, cb, c.sx, c.sy, cc);
      EnterEdge<true>(band, c.sx, c.sy, cc, d.sx, d.sy, cd);
      EnterEdge<true>(band, d.sx, d.sy, cd, a.sx, a.sy, ca);
    }
  } else {
    WalkEdge(band, a.sx, a.sy, ca, b.sx, b.sy, cb);
    WalkEdge(band, b.sx, b.sy, cb, c.sx, c.sy, cc);
    WalkEdge(band, c.sx, c.sy, cc, d.sx, d.sy, cd);
    WalkEdge(band, d.sx, d.sy, cd, a.sx, a.sy, ca);
  }
  FillSpans(band);
}

}  // namespace

void DrawQuadInBand(FillBand& band, const MeshFace& face, std::optional<std::uint8_t> flatColour) {
  ResetEdgeTable(band);
  const MeshVertex& a = Corner(face.corner0);
  const MeshVertex& b = Corner(face.corner1);
  const MeshVertex& c = Corner(face.corner2);
  const MeshVertex& d = Corner(face.corner3);
  if (viewSettings.drawMode == kWireframeMode) {
    DrawOutline(band, a, b, c, d);
    return;
  }
  FillQuad(band, a, b, c, d, flatColour);
}

void FillQuadInBand(FillBand& band, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                    const MeshVertex& d, std::uint8_t colour) {
  ResetEdgeTable(band);
  FillQuad(band, a, b, c, d, colour);
}

void DrawSmoothQuad(const MeshFace& face) {
  DrawQuadInBand(mainBand, face, std::nullopt);
}

void DrawFlatQuad(const MeshFace& face, std::uint8_t colour) {
  DrawQuadInBand(mainBand, face, colour);
}

namespace {

// A line in a band that is not the main band at a width of one, which VBManager::Line draws.
[[gnu::noinline]] void DrawWideLine(const FillBand& band, int x1, int y1, int x2, int y2,
                                    int colour) {
  const std::optional<Target> target = FindTarget(band);
  if (!target) {
    return;
  }
  // Each point of the line becomes a square lineWidth pixels across around it (the point in the
  // middle, or just above and left of the middle for an even width), cut to the picture and to
  // the band.
  const int before = (band.lineWidth - 1) / 2;
  const int after = band.lineWidth / 2;
  const int firstRow = band.firstRow;
  const int lastRow = band.lastRow;
  const int lastColumn = band.width - 1;
  const auto value = static_cast<std::uint8_t>(colour & 0xFF);
  ForEachLinePoint(x1, y1, x2, y2, target->stride, [&](int x, int y, std::int64_t) {
    const int top = std::max(y - before, firstRow);
    const int bottom = std::min(y + after, lastRow);
    const int left = std::max(x - before, 0);
    const int right = std::min(x + after, lastColumn);
    for (int row = top; row <= bottom; ++row) {
      std::memset(target->pixels + static_cast<std::ptrdiff_t>(row) * target->stride + left, value,
                  static_cast<std::size_t>(right - left + 1));
    }
  });
}

}  // namespace

void DrawLineInBand(FillBand& band, int x1, int y1, int x2, int y2, int colour) {
  // A line with an end outside the picture (a solid far larger than the view, an end at no
  // finite place) is left out here, as Line would refuse it: Line would also report it in a
  // modal box, in the middle of a frame.
  if (!InsidePicture(band, x1, y1) || !InsidePicture(band, x2, y2)) {
    return;
  }
  if (band.pixels == nullptr && band.lineWidth == 1) {
    vbManager.Line(x1, y1, x2, y2, colour);
    return;
  }
  DrawWideLine(band, x1, y1, x2, y2, colour);
}
