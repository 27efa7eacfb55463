// Where a label of the picture may stand: the first of its candidate places, in the order the
// caller prefers them, that meets nothing already drawn there (other texts, lines, the piece's
// outline on the picture). Texts that may give way (the axes' tick numbers) are kept apart, so
// that a label takes their place only where no other is free, and they are then left out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/StrokeText.h"

struct PicturePoint {
  double x = 0.0;
  double y = 0.0;
};

struct PictureSegment {
  PicturePoint from;
  PicturePoint to;
};

struct LabelObstacles {
  std::vector<TextBox> boxes;             // texts that stay where they are
  std::vector<TextBox> yielding;          // texts that give way to a label
  std::vector<PictureSegment> segments;   // lines
  std::vector<PicturePoint> outline;      // a convex outline, the piece's; empty for none
};

// The strokes kept as x1, y1, x2, y2 in pixels, four numbers each, as segments.
std::vector<PictureSegment> SegmentsOf(const std::vector<std::int16_t>& strokes);

bool BoxesMeet(const TextBox& a, const TextBox& b);
bool BoxMeetsSegment(const TextBox& box, const PictureSegment& segment);
// Whether the box meets the convex polygon (corners in order, either way round).
bool BoxMeetsConvexOutline(const TextBox& box, const std::vector<PicturePoint>& outline);

// The convex hull of the points, its corners in order; the points themselves where fewer than
// three.
std::vector<PicturePoint> ConvexHull(std::vector<PicturePoint> points);

// Whether the box meets any of the obstacles: the yielding texts too, or not.
bool BoxMeetsObstacles(const TextBox& box, const LabelObstacles& obstacles, bool withYielding);

// The first candidate inside the picture (`width` x `height`) that meets no obstacle; else the
// first that meets only yielding texts; else nothing.
std::optional<TextBox> FirstFreeBox(const std::vector<TextBox>& candidates,
                                    const LabelObstacles& obstacles, double width, double height);
