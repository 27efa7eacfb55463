// Numbered axes (View > Axis Numbers): ticks at round steps along the axis of revolution (the
// picture's x axis, or about a line the problem's axis beside it) and along the other axis (the
// picture's y axis, standing where the axis cross stands), each with its value in the problem's
// units, the two axes' names and the line revolved about, all drawn over the frame in
// kAxisNumberColour (model/ProblemAxes.h says where the axes stand).
#pragma once

#include <string>
#include <vector>

#include "render/LabelPlacement.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/ScanConvert.h"

inline constexpr int kAxisNumberColour = 0;  // black in the viewer's palette

// The smallest round step, 1, 2 or 5 times a power of ten, that puts no more than eight ticks
// over [lo, hi]: four to eight of them.
double RoundTickStep(double lo, double hi);

// One tick: its value in the problem's units, the picture's point it stands at (before the
// rotation) and its number as drawn, empty where no number is drawn by it.
struct AxisTick {
  bool alongRevolution = true;  // on the picture's x axis; otherwise on the upright axis
  double value = 0.0;
  double point[3] = {0.0, 0.0, 0.0};
  std::string number;
};

// The ticks of the current state, along the axis of revolution first.
std::vector<AxisTick> CurrentAxisTicks();

// The ticks and names of the current state in the picture through the rotation, kept for the
// bands of the frame to draw (DrawAxisNumbersInBand); made once a frame before the bands draw.
void ProjectAxisNumbers(const Rotation& rotation, const PictureFrame& picture);
void DrawAxisNumbersInBand(FillBand& band);

// The projected numbers (which give way to other labels), names and marks, as places a label
// of the picture keeps clear of; and the numbers left out, their marks kept, where they would
// meet the footprint (the typical piece's labels and outline), so that nothing is drawn over it.
LabelObstacles AxisNumberObstacles();
void LeaveOutAxisNumbersMeeting(const LabelObstacles& footprint);
