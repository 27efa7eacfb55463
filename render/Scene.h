// Composition of one frame: the mesh rotated, shaded and drawn in painter's order along the x
// axis, with the axis cross drawn in pieces among the faces so that the surface hides what lies
// behind it, and the profile curve over the static unrotated view. There is no depth buffer:
// visibility comes from the drawing order and a back-face test alone.
#pragma once

#include <cstdint>

#include "model/Mesh.h"
#include "render/ScanConvert.h"

constexpr int kAxisVertexCount = 12;
// The x axis's colour: every solid is revolved about model x, whichever axis or line of the
// problem it is.
constexpr int kRevolutionAxisColour = 79;

// The ends and arrowhead strokes of the three axes, in model space; their eye, sx and sy are
// rewritten every frame, their other fields are zero and never read.
extern MeshVertex axisVertices[kAxisVertexCount];

// The frame's transformation pass: every mesh vertex rotated, projected and shaded on the side
// ramp, every axis vertex rotated and projected, every face normal rotated.
void TransformScene();

// Draws the whole scene into the active VB, which must be the main VB; neither clears nor pastes.
// A picture larger than the start size is drawn in up to RenderBandCount() bands of rows at the
// same time, each drawing every face in order in its own rows, so that the frame is the same
// whatever the number of bands. Without a number of threads set, a frame takes only as many
// bands as have work enough to pay for waking a thread.
void RenderScene();

// The threads RenderScene may use for a large picture: 0 (the start value) as many as the
// process may keep busy (platform/Processors.h), up to eight; any other number exactly that many
// bands, however little each has to draw.
void SetRenderThreads(int threads);
// The most bands RenderScene draws the current picture in: 1 up to the start size.
int RenderBandCount();
// The bands the last frame was drawn in.
int LastFrameBandCount();

// The drawing part of a frame: makes the main VB active, clears it to the background colour and
// draws the scene into it. The frame cycle then shows it; an export reads it back instead.
void DrawFrame();

// One piece of the axis cross: 0 the -x end up to the first mesh vertex, 1 between the first and
// the last mesh vertex, 2 from the last mesh vertex to the +x end with its arrowhead (all in
// palette index 79), 3 the y axis (143), 4 the z axis (207). Any other piece draws nothing.
// Where the problem's own axes are shown (model/ProblemAxes.h) the x axis is wider, the y axis
// is the problem's axis across it in kProblemAxisColour, piece 3 draws the problem's axis
// parallel to the x axis with it, and the z axis is left out.
void DrawAxis(std::int16_t piece);
// The piece in the rows of one band.
void DrawAxisInBand(FillBand& band, std::int16_t piece);
