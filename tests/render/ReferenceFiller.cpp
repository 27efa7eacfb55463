/*
 * Draws a quad in two passes: its four edges are walked into a table of each row's outermost
 * columns and their colours, then the touched rows are filled between them. Only the table is
 * reset for a new quad, so the pixels build up in drawing order. Nothing clips, so corners must
 * lie inside the picture.
 */
#include "ReferenceFiller.h"

#include <cstring>
#include <utility>

#include "settings/ViewSettings.h"

namespace render_test {

ReferenceFiller::ReferenceFiller() : table{}, pixels(400 * 300, backgroundColour) {
  Reset();
}

void ReferenceFiller::Reset() {
  // Bytes of 127 make each minimum 32639, beyond any column; bytes of 255 make each maximum -1,
  // which FillSpans takes as an untouched row.
  std::memset(table.minX, 127, sizeof table.minX);
  std::memset(table.maxX, 255, sizeof table.maxX);
}

void ReferenceFiller::WalkEdge(int x1, int y1, int c1, int x2, int y2, int c2) {
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(c1, c2);
  }
  const int n = y2 - y1;
  // Columns carry 6 fraction bits and colours 7, with truncated steps: from (10, 0) to (11, 3) the
  // step is 21 and the last column 703 >> 6 = 10, not 11. A level edge marks only its first end;
  // the neighbouring edge brings the other.
  const int columnStep = n == 0 ? 0 : ((x2 * 64) - (x1 * 64)) / n;
  const int colourStep = n == 0 ? 0 : ((c2 - c1) * 128) / n;
  auto column = static_cast<std::int16_t>(x1 * 64);
  std::int32_t colour = c1 * 128;
  for (int y = y1; y <= y2; ++y) {
    const int x = column >> 6;
    const auto c = static_cast<std::uint8_t>((colour >> 7) % 256);
    // On a tie the edge walked first keeps its colour.
    if (x < table.minX[y]) {
      table.minX[y] = static_cast<std::int16_t>(x);
      table.minColour[y] = c;
    }
    if (x > table.maxX[y]) {
      table.maxX[y] = static_cast<std::int16_t>(x);
      table.maxColour[y] = c;
    }
    column = static_cast<std::int16_t>(column + columnStep);
    colour += colourStep;
  }
}

void ReferenceFiller::FillSpans() {
  for (int y = 0; y < 300; ++y) {
    if (table.maxX[y] == -1) {
      continue;
    }
    const int w = table.maxX[y] - table.minX[y];
    // Both ends are drawn: 80 to 90 over w = 4 steps by 320 and gives 80, 82, 85, 87, 90.
    const int step = w == 0 ? 0 : ((table.maxColour[y] - table.minColour[y]) * 128) / w;
    std::int32_t colour = table.minColour[y] * 128;
    for (int x = table.minX[y]; x <= table.maxX[y]; ++x) {
      pixels[static_cast<std::size_t>(y * 400 + x)] =
          static_cast<std::uint8_t>((colour >> 7) % 256);
      colour += step;
    }
  }
}

void ReferenceFiller::DrawSmoothQuad(const MeshFace& face) {
  Reset();
  const MeshVertex& a = vertices[face.corner0];
  const MeshVertex& b = vertices[face.corner1];
  const MeshVertex& c = vertices[face.corner2];
  const MeshVertex& d = vertices[face.corner3];
  WalkEdge(a.sx, a.sy, a.shade, b.sx, b.sy, b.shade);
  WalkEdge(b.sx, b.sy, b.shade, c.sx, c.sy, c.shade);
  WalkEdge(c.sx, c.sy, c.shade, d.sx, d.sy, d.shade);
  WalkEdge(d.sx, d.sy, d.shade, a.sx, a.sy, a.shade);
  FillSpans();
}

void ReferenceFiller::DrawFlatQuad(const MeshFace& face, std::uint8_t colour) {
  Reset();
  const MeshVertex& a = vertices[face.corner0];
  const MeshVertex& b = vertices[face.corner1];
  const MeshVertex& c = vertices[face.corner2];
  const MeshVertex& d = vertices[face.corner3];
  WalkEdge(a.sx, a.sy, colour, b.sx, b.sy, colour);
  WalkEdge(b.sx, b.sy, colour, c.sx, c.sy, colour);
  WalkEdge(c.sx, c.sy, colour, d.sx, d.sy, colour);
  WalkEdge(d.sx, d.sy, colour, a.sx, a.sy, colour);
  FillSpans();
}

}  // namespace render_test
