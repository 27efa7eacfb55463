#include "render/ProblemAxesPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/Mesh.h"
#include "model/ProblemAxes.h"
#include "process/FreshProcess.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

// A projected line: its two ends' columns and rows.
struct Segment {
  std::int16_t x1, y1, x2, y2;
};

struct ProjectedAxes {
  std::vector<Segment> parallel;
  std::vector<Segment> over;
  int overWidth = 1;
};

ProjectedAxes projected;

[[maybe_unused]] const bool kProjectedReset =
    RegisterFreshProcessReset(ResetStage::kGlobals, [] { projected = ProjectedAxes{}; });

// The dashes of the hidden axis and the gaps between them, in pixels of a line one pixel wide.
constexpr double kDashPixels = 6.0;

Segment Project(const Rotation& rotation, const PictureFrame& picture, const double from[3],
                const double to[3]) {
  Segment s{};
  ProjectModelPoint(rotation, picture, from, s.x1, s.y1);
  ProjectModelPoint(rotation, picture, to, s.x2, s.y2);
  return s;
}

void DrawSegments(FillBand& band, const std::vector<Segment>& segments, int colour) {
  for (const Segment& s : segments) {
    DrawAxisLineInBand(band, s.x1, s.y1, s.x2, s.y2, colour);
  }
}

}  // namespace

void DrawAxisLineInBand(FillBand& band, int x1, int y1, int x2, int y2, int colour) {
  // Liang and Barsky's clipping: the part of the line x1 + t dx, y1 + t dy, t in [0, 1], within
  // the picture's columns and rows; nothing where none of it is.
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double enter = 0.0;
  double leave = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(x1), static_cast<double>(band.width - 1 - x1),
                       static_cast<double>(y1), static_cast<double>(band.height - 1 - y1)};
  for (int side = 0; side < 4; ++side) {
    if (p[side] == 0.0) {
      if (q[side] < 0.0) {
        return;
      }
      continue;
    }
    const double t = q[side] / p[side];
    if (p[side] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) {
    return;
  }
  // The ends inside stay exactly where they were; a cut end is rounded to the nearest pixel,
  // which lies inside as the cut does.
  const auto at = [](int from, double step, double t) {
    return t == 0.0 ? from : static_cast<int>(std::lround(from + t * step));
  };
  const int cutX1 = at(x1, dx, enter);
  const int cutY1 = at(y1, dy, enter);
  const int cutX2 = leave == 1.0 ? x2 : at(x1, dx, leave);
  const int cutY2 = leave == 1.0 ? y2 : at(y1, dy, leave);
  DrawLineInBand(band, cutX1, cutY1, cutX2, cutY2, colour);
}

int RevolutionAxisWidth(int lineWidth) {
  return lineWidth + std::max(1, lineWidth / 2);
}

void ProjectProblemAxes(const Rotation& rotation, const PictureFrame& picture) {
  projected.parallel.clear();
  projected.over.clear();
  if (!ProblemAxesShown()) {
    return;
  }
  const ProblemAxes axes = CurrentProblemAxes();
  if (!axes.line.empty() && axes.parallelInView) {
    // As long as the axis of revolution, and long enough to meet the axis across it.
    const double y = axes.parallelY;
    const double left = std::min(-kAxisShaftEnd, axes.crossX - kAxisArrowhead);
    const double right = std::max(kAxisShaftEnd, axes.crossX + 2.0 * kAxisArrowhead);
    const double from[3] = {left, y, 0.0};
    const double to[3] = {right, y, 0.0};
    const double back = right - kAxisArrowhead;
    const double above[3] = {back, y + kAxisArrowhead, 0.0};
    const double below[3] = {back, y - kAxisArrowhead, 0.0};
    projected.parallel.push_back(Project(rotation, picture, from, to));
    projected.parallel.push_back(Project(rotation, picture, to, above));
    projected.parallel.push_back(Project(rotation, picture, to, below));
  }
  if (vertices == nullptr || vertexCount <= 0) {
    return;
  }
  projected.overWidth = RevolutionAxisWidth(picture.lineWidth);
  const double* const first = vertices[0].pos;
  const double* const last = vertices[vertexCount - 1].pos;
  if (viewSettings.drawMode != kSolidMode) {
    projected.over.push_back(Project(rotation, picture, first, last));
    return;
  }
  // Dashes along the axis between the mesh's ends, as many as its length on the picture holds,
  // each as long as the gap after it.
  const double dx = last[0] - first[0];
  const double dy = last[1] - first[1];
  const double length = std::sqrt(dx * dx + dy * dy) * picture.scale;
  const int pieces = std::max(1, static_cast<int>(length / (kDashPixels * picture.lineWidth)));
  for (int k = 0; k < pieces; k += 2) {
    const auto at = [&](int step, double point[3]) {
      const double t = static_cast<double>(step) / pieces;
      for (int i = 0; i < 3; ++i) {
        point[i] = first[i] + t * (last[i] - first[i]);
      }
    };
    double from[3];
    double to[3];
    at(k, from);
    at(k + 1, to);
    projected.over.push_back(Project(rotation, picture, from, to));
  }
}

void DrawParallelAxisInBand(FillBand& band) {
  DrawSegments(band, projected.parallel, kProblemAxisColour);
}

void DrawRevolutionAxisOverInBand(FillBand& band) {
  const int lineWidth = band.lineWidth;
  band.lineWidth = projected.overWidth;
  DrawSegments(band, projected.over, kRevolutionAxisColour);
  band.lineWidth = lineWidth;
}
