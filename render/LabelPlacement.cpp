/*
 * Tests label boxes against texts, line segments and a convex outline, and picks the first
 * candidate that is free. FirstFreeBox drives the search and asks BoxMeetsObstacles about each
 * candidate, which in turn runs the three shape tests. SegmentsOf and ConvexHull turn raw strokes
 * and points into the segments and outline those tests take. Nothing is kept between calls, so
 * results depend on the arguments alone.
 */
#include "render/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of the triangle o, a, b: its sign tells on which side of the line o to a
// the point b lies, and zero means all three are in line. For (0, 0), (1, 0), (0, 1) it is 1.
double Cross(const PicturePoint& o, const PicturePoint& a, const PicturePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<PictureSegment> SegmentsOf(const std::vector<std::int16_t>& strokes) {
  std::vector<PictureSegment> segments;
  // Numbers at the end that do not make up a full four are dropped: six numbers give one segment.
  for (std::size_t i = 0; i + 3 < strokes.size(); i += 4) {
    segments.push_back(
        {{static_cast<double>(strokes[i]), static_cast<double>(strokes[i + 1])},
         {static_cast<double>(strokes[i + 2]), static_cast<double>(strokes[i + 3])}});
  }
  return segments;
}

// The comparisons are strict, so boxes that merely share an edge do not meet.
bool BoxesMeet(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool BoxMeetsSegment(const TextBox& box, const PictureSegment& segment) {
  // The segment clipped to the box's slabs in x and then in y: it meets the box where a part
  // of it is left.
  double enter = 0.0;
  double leave = 1.0;
  const double start[2] = {segment.from.x, segment.from.y};
  const double delta[2] = {segment.to.x - segment.from.x, segment.to.y - segment.from.y};
  const double low[2] = {box.left, box.top};
  const double high[2] = {box.right, box.bottom};
  for (int axis = 0; axis < 2; ++axis) {
    // A segment that does not move along this axis lies within the slab for its whole length or
    // not at all; dividing by its zero delta must be avoided.
    if (delta[axis] == 0.0) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) {
        return false;
      }
      continue;
    }
    // With box columns 10 to 20 and a segment from x = 0 to x = 40, t runs from 0.25 to 0.5.
    double t0 = (low[axis] - start[axis]) / delta[axis];
    double t1 = (high[axis] - start[axis]) / delta[axis];
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) {
      return false;
    }
  }
  return true;
}

bool BoxMeetsConvexOutline(const TextBox& box, const std::vector<PicturePoint>& outline) {
  if (outline.empty()) {
    return false;
  }
  // Separated where the box's sides or one of the outline's edges part them.
  double left = outline[0].x;
  double right = left;
  double top = outline[0].y;
  double bottom = top;
  for (const PicturePoint& p : outline) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  if (!BoxesMeet(box, TextBox{left, top, right, bottom})) {
    return false;
  }
  const PicturePoint corners[4] = {{box.left, box.top},
                                   {box.right, box.top},
                                   {box.right, box.bottom},
                                   {box.left, box.bottom}};
  const std::size_t n = outline.size();
  // With fewer than three points there are no sides to test, and the bounding boxes alone decide.
  for (std::size_t i = 0; i < n && n >= 3; ++i) {
    const PicturePoint& a = outline[i];
    const PicturePoint& b = outline[(i + 1) % n];
    const PicturePoint& inside = outline[(i + 2) % n];
    // The next corner shows which side is the inner one, so the outline may run either way round.
    const double sign = Cross(a, b, inside) >= 0.0 ? 1.0 : -1.0;
    bool allOutside = true;
    for (const PicturePoint& c : corners) {
      allOutside = allOutside && sign * Cross(a, b, c) < 0.0;
    }
    if (allOutside) {
      return false;
    }
  }
  return true;
}

std::vector<PicturePoint> ConvexHull(std::vector<PicturePoint> points) {
  if (points.size() < 3) {
    return points;
  }
  std::sort(points.begin(), points.end(), [](const PicturePoint& a, const PicturePoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // The lower and then the upper chain, each turning one way only.
  std::vector<PicturePoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const PicturePoint& p : points) {
    // Popping at zero too drops points in line with their neighbours, and duplicates.
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0) {
      --k;
    }
    hull[k++] = p;
  }
  // Keeps the rightmost point, where the lower chain ends, from being popped by the upper one.
  const std::size_t lower = k + 1;
  for (std::size_t i = points.size() - 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) {
      --k;
    }
    hull[k++] = points[i];
  }
  // The upper chain ends on the starting point again, so that repeat is cut off.
  hull.resize(k - 1);
  return hull;
}

bool BoxMeetsObstacles(const TextBox& box, const LabelObstacles& obstacles, bool withYielding) {
  const auto meets = [&box](const TextBox& other) { return BoxesMeet(box, other); };
  const auto crosses = [&box](const PictureSegment& s) { return BoxMeetsSegment(box, s); };
  return std::any_of(obstacles.boxes.begin(), obstacles.boxes.end(), meets) ||
         (withYielding &&
          std::any_of(obstacles.yielding.begin(), obstacles.yielding.end(), meets)) ||
         std::any_of(obstacles.segments.begin(), obstacles.segments.end(), crosses) ||
         BoxMeetsConvexOutline(box, obstacles.outline);
}

std::optional<TextBox> FirstFreeBox(const std::vector<TextBox>& candidates,
                                    const LabelObstacles& obstacles, double width, double height) {
  const auto inPicture = [&](const TextBox& b) {
    return b.left >= 0.0 && b.top >= 0.0 && b.right <= width && b.bottom <= height;
  };
  // All candidates are tried against every obstacle before yielding texts are ignored. The result
  // does not say which pass found it.
  for (const bool withYielding : {true, false}) {
    for (const TextBox& box : candidates) {
      if (inPicture(box) && !BoxMeetsObstacles(box, obstacles, withYielding)) {
        return box;
      }
    }
  }
  return std::nullopt;
}
