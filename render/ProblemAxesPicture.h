// The problem's own axes drawn beside the axis of revolution (model/ProblemAxes.h), where they are
// shown: the axis of the problem parallel to the axis of revolution, thin, in kProblemAxisColour,
// and the axis of revolution seen through the solid it runs through.
#pragma once

#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/ScanConvert.h"

inline constexpr int kProblemAxisColour = 0;  // black, as the axes' numbers
// The arrowheads' strokes reach this far back and aside, in model units, as the axis cross's do.
inline constexpr double kAxisArrowhead = 0.1;

// The width of the axis of revolution where the problem's axes are shown: wider than theirs, so
// that the line revolved about stands apart from the axes beside it.
int RevolutionAxisWidth(int lineWidth);

// A line of the axes cut to the picture where it leaves it, so that an axis turned partly out
// of view keeps the part in view (DrawLineInBand leaves out a line with an end outside).
void DrawAxisLineInBand(FillBand& band, int x1, int y1, int x2, int y2, int colour);

// Made once a frame, after the mesh and the axis cross are projected and before the bands draw.
void ProjectProblemAxes(const Rotation& rotation, const PictureFrame& picture);
// The problem's axis parallel to the axis of revolution, about a line; drawn with the axis
// across it, among the faces.
void DrawParallelAxisInBand(FillBand& band);
// The axis of revolution between the mesh's ends once more, over the faces: in Solid mode in
// dashes, as a line hidden inside the solid is drawn; in Wireframe and Graph mode whole, over the
// region's edge and the profile curve that lie along it.
void DrawRevolutionAxisOverInBand(FillBand& band);
