#include "model/SamplePoints.h"

#include <algorithm>

#include "model/Profiles.h"
#include "settings/ViewSettings.h"

namespace {

// The offset of the forward difference that gives the slope at a ring.
constexpr double kSlopeStep = 0.01;

std::vector<double> Collect() {
  std::vector<double> points;
  // The rings: x accumulated from -1 by 2 / cylinders, as the generators step it. "Frustums"
  // makes one ring per boundary; "Centered" and "Minimum" evaluate the same boundaries (x and
  // x + dx, which is the next accumulated x). Each ring takes its slope 0.01 further on.
  for (int cylinders = kCylindersMin; cylinders <= kCylindersMax; ++cylinders) {
    const double dx = 2.0 / cylinders;
    double x = -1.0;
    for (int i = 0; i <= cylinders; ++i) {
      points.push_back(x);
      points.push_back(x + kSlopeStep);
      x = x + dx;
    }
  }
  // The Graph mode's strip corners: one strip per two columns, accumulated from -1.
  const int strips = (XToColumn(1.0) - XToColumn(-1.0) + 1) / 2;
  const double dx = 2.0 / strips;
  double x = -1.0;
  for (int i = 0; i <= strips; ++i) {
    points.push_back(x);
    x = x + dx;
  }
  // The curve: one point per screen column from x = -1 to x = 1.
  for (int column = XToColumn(-1.0); column <= XToColumn(1.0); ++column) {
    points.push_back(ColumnToX(static_cast<std::int16_t>(column)));
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

}  // namespace

const std::vector<double>& ProfileSamplePoints() {
  static const std::vector<double> points = Collect();
  return points;
}
