// The typical piece in the frame (View > Typical Piece, model/TypicalPiece.h): the piece drawn
// whole in the red ramp, its own closed disk, washer or shell with the solid's sections, and
// the rest of the solid faded to the outlines of its faces, so that the piece shows through it;
// over everything its dimension lines (R and a washer's r, or a shell's r and h, and the slice's
// width) with their values. In Graph mode the piece is its slice of the flat region, in one
// shade of the ramp over the region as drawn, with the same dimension lines.
//
// Everything is in the picture's units before the rotation (the mesh's model space): the axis
// of revolution along x, and the dimension lines in the plane z = 0, where sector 0 of every
// section has its corner, so that each line ends on the piece's edge there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/LabelPlacement.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/ScanConvert.h"
#include "settings/ViewSettings.h"

// The piece's faces are shades of the red ramp short of its last index, the x axis's colour;
// the rest of the solid is outlined in kFadedColour and the dimensions are drawn in kDimensionColour.
inline constexpr int kPieceRampBase = 16;
inline constexpr int kPieceRampLast = 78;
// The piece's one shade where its faces are not shaded: its slice in Graph mode, its outline,
// a pixel wider than the rest's, in Wireframe mode.
inline constexpr int kPieceFlatColour = kPieceRampBase + 50;
inline constexpr int kFadedColour = 80 + 40;
inline constexpr int kDimensionColour = 0;

// Whether the frame of these settings draws the typical piece, and whether it fades the rest of
// the solid: in Graph mode the piece is its slice of the flat region, over the region as drawn.
bool TypicalPieceDrawn(const ViewSettings& settings);
bool SolidFaded(const ViewSettings& settings);

// One dimension line: its ends, its name and value as labelled ("R = 2.00"), and the side of
// it its label stands on (+1 right of a line seen upright and under one seen across, -1 the
// other side).
struct DimensionLine {
  double from[3] = {0.0, 0.0, 0.0};
  double to[3] = {0.0, 0.0, 0.0};
  std::string label;
  int side = 1;
};

// The current typical piece's closed outline in the plane z = 0, as (x, y) corners of the loop
// that the piece is revolved from: its inner wall (on the axis for a disk), its far end, its
// outer wall and its near end; and its dimension lines, with the short lines that carry a width
// out from the piece's edges (empty labels).
struct PieceOutline {
  double x[4] = {0.0, 0.0, 0.0, 0.0};
  double y[4] = {0.0, 0.0, 0.0, 0.0};
};
PieceOutline CurrentPieceOutline();
std::vector<DimensionLine> CurrentDimensionLines();

// The person's x (model/TypicalPiece.h) of the slice under the picture's pixel, for a drag along the
// pieces: the nearest point of the line they stand along (the axis of revolution, or the base of
// the shells from the axis outward), as the frame projects it, held within the interval; nothing
// where the pixel lies farther from that line than `reach` pixels, or than the piece's own
// radius reaches on the picture where that is more.
std::optional<double> SliceXAtPixel(double column, double row, double reach);

// The piece's faces and dimensions through the rotation, kept for the bands to draw; made once
// a frame before the bands draw. Each label takes the first place about its line's middle that
// meets nothing: no other label, no dimension line, not the piece, nothing `around` (the axes'
// numbers and marks), a number there giving way only where no place is free of it.
void ProjectTypicalPiece(const Rotation& rotation, const PictureFrame& picture,
                         const LabelObstacles& around);
// The projected piece's labels (with their plates and the room kept round them) and its
// outline on the picture.
LabelObstacles TypicalPieceFootprint();
// A face of the rest of the solid, outlined faded.
void DrawFadedFaceInBand(FillBand& band, int face);
// The piece, then its dimension lines over it; its labels on their plates over everything else
// of the frame, drawn last.
void DrawTypicalPieceInBand(FillBand& band);
void DrawTypicalPieceLabelsInBand(FillBand& band);
