#include "render/ScanConvert.h"

#include <algorithm>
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
    columnStep = (x2 * kColumnOne - x1 * kColumnOne) / n;
    colourStep = (c2 - c1) * kColourOne / n;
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
    const int colourStep = width == 0 ? 0 : (maxColour - minColour) * kColourOne / width;
    int colour = minColour * kColourOne;
    for (int x = 0; x <= width; ++x) {
      out[x] = static_cast<std::uint8_t>(colour >> kColourFractionBits);
      colour += colourStep;
    }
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
