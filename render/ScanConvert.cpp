#include "render/ScanConvert.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "app/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr int kColumnFractionBits = 6;
constexpr int kColourFractionBits = 7;
constexpr int kColumnOne = 1 << kColumnFractionBits;
constexpr int kColourOne = 1 << kColourFractionBits;
constexpr int kWireframeColour = 0;
constexpr std::int16_t kWireframeMode = 1;

// ceil(2^32 / d) for d = 1..399. For 0 <= n < 2^15 the product n * ceil(2^32 / d) exceeds
// n * 2^32 / d by less than 2^-17 after the shift, and a quotient n / d that is not whole lies at
// least 1 / 399 below the next integer: so the shifted product truncates to exactly n / d.
struct Reciprocals {
  std::uint64_t of[kEdgeColumns];
};

constexpr Reciprocals MakeReciprocals() {
  Reciprocals r{};
  for (std::uint64_t d = 1; d < kEdgeColumns; ++d) {
    r.of[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
  }
  return r;
}

constexpr Reciprocals kReciprocals = MakeReciprocals();

// One smooth span: count pixels from the colour accumulator colour (7 fraction bits) in steps
// of step. Four pixels at a time, their accumulators side by side in the 16-bit lanes of one
// 64-bit word: every accumulator of a pixel inside the span lies in 0..255 * 128, so a lane
// neither carries nor borrows into the next while its pixel is inside the span, and the lanes
// of pixels past the end are never stored.
void FillSmoothSpan(std::uint8_t* out, int count, int colour, int step) {
  int x = 0;
  if (count >= 8) {
    const auto lane = [](int value) { return static_cast<std::uint64_t>(value) & 0xFFFFu; };
    std::uint64_t lanes = lane(colour) | lane(colour + step) << 16 | lane(colour + 2 * step) << 32 |
                          lane(colour + 3 * step) << 48;
    const int stride = 4 * (step < 0 ? -step : step);
    const std::uint64_t advance = lane(stride) * 0x0001000100010001u;
    const bool rising = step > 0;
    for (; x + 4 <= count; x += 4) {
      std::uint64_t v = (lanes >> kColourFractionBits) & 0x00FF00FF00FF00FFu;
      v = (v | (v >> 8)) & 0x0000FFFF0000FFFFu;
      v = (v | (v >> 16)) & 0x00000000FFFFFFFFu;
      if constexpr (std::endian::native == std::endian::little) {
        const auto word = static_cast<std::uint32_t>(v);
        std::memcpy(out + x, &word, sizeof word);
      } else {
        for (int i = 0; i < 4; ++i) {
          out[x + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
      }
      lanes = rising ? lanes + advance : lanes - advance;
    }
    colour += x * step;
  }
  for (; x < count; ++x) {
    out[x] = static_cast<std::uint8_t>(colour >> kColourFractionBits);
    colour += step;
  }
}

// The table starts out empty, as a reset leaves it.
EdgeTable MakeEmptyTable() {
  EdgeTable table{};
  std::fill(std::begin(table.minX), std::end(table.minX), kEmptyMinX);
  std::fill(std::begin(table.maxX), std::end(table.maxX), kEmptyMaxX);
  return table;
}

EdgeTable table = MakeEmptyTable();

// Rows [usedFirst, usedLast] are the only ones entered since the last reset; every row outside
// holds the empty values. A reset therefore only needs to empty these rows, and FillSpans only
// needs to look at them: a face of the mesh covers a few rows, not the 300 of the table. The
// table's contents stay exactly what a reset of all rows and a walk over all rows would give.
int usedFirst = kEdgeRows;
int usedLast = -1;

bool InsideTable(std::int16_t x, std::int16_t y) {
  return x >= 0 && x < kEdgeColumns && y >= 0 && y < kEdgeRows;
}

void DrawOutline(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                 const MeshVertex& d) {
  vbManager.Line(a.sx, a.sy, b.sx, b.sy, kWireframeColour);
  vbManager.Line(b.sx, b.sy, c.sx, c.sy, kWireframeColour);
  vbManager.Line(c.sx, c.sy, d.sx, d.sy, kWireframeColour);
  vbManager.Line(d.sx, d.sy, a.sx, a.sy, kWireframeColour);
}

const MeshVertex& Corner(std::int16_t index) {
  assert(vertices != nullptr && index >= 0 && index < vertexCount &&
         "DrawQuad: face corner outside the vertex array");
  return vertices[index];
}

}  // namespace

const EdgeTable& GetEdgeTable() {
  return table;
}

int TruncatingDivide(int n, int d) {
  assert(n > -32768 && n < 32768 && d >= 1 && d < kEdgeColumns &&
         "TruncatingDivide: operands outside the filler's range");
  const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
  const auto quotient = static_cast<int>((magnitude * kReciprocals.of[d]) >> 32);
  return n < 0 ? -quotient : quotient;
}

void ResetEdgeTable() {
  if (usedFirst <= usedLast) {
    const auto first = static_cast<std::size_t>(usedFirst);
    const auto count = static_cast<std::size_t>(usedLast - usedFirst + 1);
    std::fill_n(table.minX + first, count, kEmptyMinX);
    std::fill_n(table.maxX + first, count, kEmptyMaxX);
  }
  usedFirst = kEdgeRows;
  usedLast = -1;
}

void WalkEdge(std::int16_t x1, std::int16_t y1, std::uint8_t c1, std::int16_t x2, std::int16_t y2,
              std::uint8_t c2) {
  // Every projected point lies well inside the VB. An edge that does not is refused whole, so
  // that neither the table nor the pixels are touched outside their bounds; the columns between
  // two inside ends stay inside because the truncated steps never pass the far end.
  if (!InsideTable(x1, y1) || !InsideTable(x2, y2)) {
    return;
  }
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(c1, c2);
  }
  const int n = y2 - y1;
  int columnStep = 0;
  int colourStep = 0;
  if (n != 0) {
    columnStep = TruncatingDivide(x2 * kColumnOne - x1 * kColumnOne, n);
    colourStep = TruncatingDivide((c2 - c1) * kColourOne, n);
  }
  // Both accumulators stay between their two end values, so the column one never leaves the
  // 16-bit range of its fixed-point format.
  int column = x1 * kColumnOne;
  int colour = c1 * kColourOne;
  usedFirst = std::min<int>(usedFirst, y1);
  usedLast = std::max<int>(usedLast, y2);
  for (int y = y1; y <= y2; ++y) {
    const auto x = static_cast<std::int16_t>(column >> kColumnFractionBits);
    const auto c = static_cast<std::uint8_t>(colour >> kColourFractionBits);
    if (x < table.minX[y]) {
      table.minX[y] = x;
      table.minColour[y] = c;
    }
    if (x > table.maxX[y]) {
      table.maxX[y] = x;
      table.maxColour[y] = c;
    }
    column += columnStep;
    colour += colourStep;
  }
}

void FillSpans() {
  const int stride = vbManager.GetWidth(shellState.mainVB);
  std::uint8_t* const pixels = vbManager.GetAddress(shellState.mainVB);
  // Both calls report their own failures. A failed address (null) or a stride shorter than a row
  // of the main VB means there is no buffer to hold the spans: nothing is written.
  if (pixels == nullptr || stride < kEdgeColumns) {
    return;
  }
  for (int y = usedFirst; y <= usedLast; ++y) {
    const int maxX = table.maxX[y];
    if (maxX == kEmptyMaxX) {
      continue;
    }
    const int minX = table.minX[y];
    const int minColour = table.minColour[y];
    const int maxColour = table.maxColour[y];
    std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(y) * stride + minX;
    const int width = maxX - minX;
    if (minColour == maxColour) {
      // A step of 0 keeps the one colour across the row.
      std::memset(out, minColour, static_cast<std::size_t>(width) + 1);
      continue;
    }
    const int colourStep =
        width == 0 ? 0 : TruncatingDivide((maxColour - minColour) * kColourOne, width);
    FillSmoothSpan(out, width + 1, minColour * kColourOne, colourStep);
  }
}

void DrawSmoothQuad(const MeshFace& face) {
  ResetEdgeTable();
  const MeshVertex& a = Corner(face.corner0);
  const MeshVertex& b = Corner(face.corner1);
  const MeshVertex& c = Corner(face.corner2);
  const MeshVertex& d = Corner(face.corner3);
  if (viewSettings.drawMode == kWireframeMode) {
    DrawOutline(a, b, c, d);
    return;
  }
  WalkEdge(a.sx, a.sy, a.shade, b.sx, b.sy, b.shade);
  WalkEdge(b.sx, b.sy, b.shade, c.sx, c.sy, c.shade);
  WalkEdge(c.sx, c.sy, c.shade, d.sx, d.sy, d.shade);
  WalkEdge(d.sx, d.sy, d.shade, a.sx, a.sy, a.shade);
  FillSpans();
}

void DrawFlatQuad(const MeshFace& face, std::uint8_t colour) {
  ResetEdgeTable();
  const MeshVertex& a = Corner(face.corner0);
  const MeshVertex& b = Corner(face.corner1);
  const MeshVertex& c = Corner(face.corner2);
  const MeshVertex& d = Corner(face.corner3);
  if (viewSettings.drawMode == kWireframeMode) {
    DrawOutline(a, b, c, d);
    return;
  }
  WalkEdge(a.sx, a.sy, colour, b.sx, b.sy, colour);
  WalkEdge(b.sx, b.sy, colour, c.sx, c.sy, colour);
  WalkEdge(c.sx, c.sy, colour, d.sx, d.sy, colour);
  WalkEdge(d.sx, d.sy, colour, a.sx, a.sy, colour);
  FillSpans();
}
