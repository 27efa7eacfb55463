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
// - No clipping to the picture: faces are projected inside it by construction. A band of rows
//   (below) clips every edge and span to its rows, entering exactly the columns and colours the
//   whole edge enters there, so bands drawn apart put together the frame drawn whole.
// - The picture is at most kMaxPictureSide pixels each way, so columns in fixed point reach
//   3999 * 64 < 2^18: they are kept whole in 16-bit lanes while the picture is at most
//   kNarrowColumns wide (511 * 64 < 2^15), as at the start size, and taken apart into whole
//   columns and fractions, each in 16-bit lanes, beyond.
#pragma once

#include <cstdint>
#include <optional>

#include "model/Mesh.h"
#include "render/Picture.h"
#include "render/TruncatingDivide.h"
#include "settings/ViewSettings.h"

// The start picture's rows and columns.
constexpr int kEdgeRows = kMainHeight;
constexpr int kEdgeColumns = kMainWidth;
// The rows the table holds: those of the largest picture.
constexpr int kEdgeTableRows = kMaxPictureSide;
constexpr int kNarrowColumns = 512;

constexpr std::int16_t kEmptyMinX = 0x7F7F;  // every byte 127
constexpr std::int16_t kEmptyMaxX = -1;      // every byte 255: the row holds no span

// Span bounds per screen row, shared by every polygon. After a reset every minX is kEmptyMinX
// and every maxX kEmptyMaxX; minColour and maxColour are never reset and mean something only in
// rows whose maxX is not kEmptyMaxX. In a row that holds a span, minX <= maxX.
struct EdgeTable {
  std::int16_t minX[kEdgeTableRows];
  std::uint8_t minColour[kEdgeTableRows];
  std::int16_t maxX[kEdgeTableRows];
  std::uint8_t maxColour[kEdgeTableRows];
};

// The main table, read-only outside the filler: only ResetEdgeTable and WalkEdge change it,
// which is what lets the filler keep track of the rows in use.
const EdgeTable& GetEdgeTable();

// TruncatingDivide, the filler's steps (render/TruncatingDivide.h).

// Empties every row of the table (what DrawSmoothQuad and DrawFlatQuad do first).
void ResetEdgeTable();

// Enters the edge (x1, y1, c1) - (x2, y2, c2) into the table. Rows and columns must lie inside
// the current picture (0..299 and 0..399 at the start size); an edge with an end outside enters
// nothing.
void WalkEdge(std::int16_t x1, std::int16_t y1, std::uint8_t c1, std::int16_t x2, std::int16_t y2,
              std::uint8_t c2);

// Writes every non-empty row of the table into the main VB (viewerState.mainVB), whichever VB is
// active. A main VB with fewer columns or rows than the current picture gets nothing.
void FillSpans();

// The face A, B, C, D = vertices[corner0..corner3] with the shade of each corner.
void DrawSmoothQuad(const MeshFace& face);
// The face in the one palette index colour.
void DrawFlatQuad(const MeshFace& face, std::uint8_t colour);

// A band of rows of the picture drawn on its own: its own table, the rows it draws, and the
// pixels it writes. The filler of one band touches nothing of another, so bands may be drawn at
// the same time. A band without pixels (the main band) finds the main VB at every face, as
// FillSpans does.
struct FillBand {
  EdgeTable table;
  int usedFirst = kEdgeTableRows;  // rows entered since the last reset; all others are empty
  int usedLast = -1;
  int firstRow = 0;  // the rows drawn, within the picture
  int lastRow = kEdgeRows - 1;
  int width = kEdgeColumns;  // the picture's columns and rows
  int height = kEdgeRows;
  int lineWidth = 1;
  std::uint8_t* pixels = nullptr;  // the picture's top row, or null for the main VB
  int stride = 0;

  FillBand();
};

// The band that draws the whole picture into the main VB, the one the functions above work on.
// SetPictureSize brings it to the new picture through MatchMainBandToPicture.
FillBand& MainBand();
void MatchMainBandToPicture();

// A face as DrawSmoothQuad (no flatColour) or DrawFlatQuad draws it, in the rows of one band.
void DrawQuadInBand(FillBand& band, const MeshFace& face, std::optional<std::uint8_t> flatColour);

// Four corners that are not the mesh's (the typical piece's faces), filled in one colour in
// every draw mode, as a face of the mesh is filled.
void FillQuadInBand(FillBand& band, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                    const MeshVertex& d, std::uint8_t colour);

// A line of the picture in colour, lineWidth pixels across, clipped to the band's rows: its start
// point drawn, its end point left out, as VBManager::Line draws it, which the main band at a
// width of one uses.
void DrawLineInBand(FillBand& band, int x1, int y1, int x2, int y2, int colour);
