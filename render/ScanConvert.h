// The polygon filler: one face of the mesh into the main VB, smooth (corner shades interpolated
// along the edges and across every row), flat (one colour), or as an outline in the "Wireframe"
// draw mode.
//
// Conventions:
// - Each edge is entered into the EdgeTable row by row, top to bottom, both end rows included;
//   each row then receives one span from its smallest to its largest entered column, both ends
//   included. Exact for the convex faces of the mesh.
// - Columns along an edge are fixed point with 6 fraction bits, colours along an edge and across
//   a span with 7; steps are integer divisions truncating toward zero, positions are taken with
//   an arithmetic shift right (toward minus infinity), colours modulo 256.
// - A row entry is replaced only by a strictly smaller (minX) or larger (maxX) column, so where
//   two edges reach the same column the colour of the edge entered first stays.
// - No clipping: faces are projected inside the VB by construction.
#pragma once

#include <cstdint>

#include "model/Mesh.h"
#include "settings/ViewSettings.h"

constexpr int kEdgeRows = kMainHeight;
constexpr int kEdgeColumns = kMainWidth;

constexpr std::int16_t kEmptyMinX = 0x7F7F;  // every byte 127
constexpr std::int16_t kEmptyMaxX = -1;      // every byte 255: the row holds no span

// Span bounds per screen row, shared by every polygon. After a reset every minX is kEmptyMinX
// and every maxX kEmptyMaxX; minColour and maxColour are never reset and mean something only in
// rows whose maxX is not kEmptyMaxX. In a row that holds a span, minX <= maxX.
struct EdgeTable {
  std::int16_t minX[kEdgeRows];
  std::uint8_t minColour[kEdgeRows];
  std::int16_t maxX[kEdgeRows];
  std::uint8_t maxColour[kEdgeRows];
};

// The one table, read-only outside the filler: only ResetEdgeTable and WalkEdge change it, which
// is what lets the filler keep track of the rows in use.
const EdgeTable& GetEdgeTable();

// n / d truncated toward zero, for |n| < 32768 and 1 <= d < 400: the steps of the filler, whose
// numerators are colour or column differences in fixed point and whose divisors are row counts
// and span widths. Computed by a multiplication with a reciprocal that makes it exact there.
int TruncatingDivide(int n, int d);

// Empties every row of the table (what DrawSmoothQuad and DrawFlatQuad do first).
void ResetEdgeTable();

// Enters the edge (x1, y1, c1) - (x2, y2, c2) into the table. Rows must lie in 0..299 and columns
// in 0..399; an edge with an end outside enters nothing.
void WalkEdge(std::int16_t x1, std::int16_t y1, std::uint8_t c1, std::int16_t x2, std::int16_t y2,
              std::uint8_t c2);

// Writes every non-empty row of the table into the main VB (shellState.mainVB), whichever VB is
// active.
void FillSpans();

// The face A, B, C, D = vertices[corner0..corner3] with the shade of each corner.
void DrawSmoothQuad(const MeshFace& face);
// The face in the one palette index colour.
void DrawFlatQuad(const MeshFace& face, std::uint8_t colour);
