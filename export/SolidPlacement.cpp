#include "export/SolidPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The space left between two parts standing side by side, as a fraction of the length asked.
constexpr double kPartGapFraction = 0.1;
// The space left between two parts standing one round the other, as a fraction of the length.
constexpr double kRingGapFraction = 0.01;

// A solid whose volume is below its area times this fraction of its size is flat: a thousandth of
// the distance within which the solid's points count as on its axis (kOnAxisFraction).
constexpr double kFlatThicknessFraction = 1e-3 * kOnAxisFraction;

struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  double Extent() const { return high - low; }
};

// The part each point belongs to: parts hold the points from their partPoints on.
std::vector<std::size_t> PartOfEachPoint(const SolidMesh& solid) {
  std::vector<std::size_t> part(solid.points.size(), 0);
  std::size_t p = 0;
  for (std::size_t i = 0; i < part.size(); ++i) {
    while (p + 1 < solid.partPoints.size() && solid.partPoints[p + 1] <= i) {
      ++p;
    }
    part[i] = p;
  }
  return part;
}

// Whether the part has a face that lies wholly at the axial position `end`: a flat end it can
// stand on.
bool HasFlatEnd(const SolidMesh& solid, const std::vector<std::size_t>& partOf, std::size_t part,
                double end) {
  for (const auto& t : solid.triangles) {
    if (partOf[static_cast<std::size_t>(t[0])] != part) {
      continue;
    }
    bool flat = true;
    for (std::int32_t corner : t) {
      flat = flat && solid.points[static_cast<std::size_t>(corner)][0] == end;
    }
    if (flat) {
      return true;
    }
  }
  return false;
}

std::array<float, 3> Single(const std::array<double, 3>& p) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

}  // namespace

SolidMesh Placed(const SolidMesh& solid, const SolidPlacement& placement) {
  SolidMesh placed = solid;
  if (solid.points.empty()) {
    return placed;
  }
  std::array<Range, 3> box;
  for (const auto& p : solid.points) {
    for (std::size_t i = 0; i < 3; ++i) {
      box[i].Add(p[i]);
    }
  }
  const double largest = std::max({box[0].Extent(), box[1].Extent(), box[2].Extent()});
  const double scale = placement.lengthMm / largest;
  if (!placement.upright) {
    for (auto& p : placed.points) {
      p = {p[0] * scale, p[1] * scale, p[2] * scale};
    }
    return placed;
  }
  const std::vector<std::size_t> partOf = PartOfEachPoint(solid);
  const std::size_t parts = std::max<std::size_t>(solid.partPoints.size(), 1);
  std::vector<Range> along(parts);
  for (std::size_t i = 0; i < solid.points.size(); ++i) {
    along[partOf[i]].Add(solid.points[i][0]);
  }
  // A part turned over stands on its top end: a half turn about the bed's x axis, a rotation, so
  // that the winding stays outward.
  std::vector<bool> turned(parts, false);
  for (std::size_t p = 0; p < parts; ++p) {
    turned[p] = !HasFlatEnd(solid, partOf, p, along[p].low) &&
                HasFlatEnd(solid, partOf, p, along[p].high);
  }
  for (std::size_t i = 0; i < solid.points.size(); ++i) {
    const auto& p = solid.points[i];
    const std::size_t part = partOf[i];
    // A cyclic exchange of the axes is a rotation too.
    placed.points[i] =
        turned[part] ? std::array<double, 3>{p[1] * scale, -p[2] * scale,
                                             (along[part].high - p[0]) * scale}
                     : std::array<double, 3>{p[1] * scale, p[2] * scale,
                                             (p[0] - along[part].low) * scale};
  }
  // A part that fits wholly inside the hole of those standing round the axis, or wholly round
  // them (washers that lie apart across a step), stands round the axis too, clear of them by a
  // hundredth of the length; every other part stands beside the others along x, a tenth of the
  // length after the last one ends.
  std::vector<Range> radii(parts);
  for (std::size_t i = 0; i < placed.points.size(); ++i) {
    radii[partOf[i]].Add(std::hypot(placed.points[i][0], placed.points[i][1]));
  }
  const double ringGap = kRingGapFraction * placement.lengthMm;
  std::vector<std::size_t> round = {0};
  std::vector<double> shift(parts, 0.0);
  double end = radii[0].high;
  for (std::size_t p = 1; p < parts; ++p) {
    const bool clear = std::all_of(round.begin(), round.end(), [&](std::size_t q) {
      return radii[p].high + ringGap <= radii[q].low || radii[q].high + ringGap <= radii[p].low;
    });
    if (clear) {
      round.push_back(p);
      end = std::max(end, radii[p].high);
      continue;
    }
    shift[p] = end + kPartGapFraction * placement.lengthMm + radii[p].high;
    end = shift[p] + radii[p].high;
  }
  for (std::size_t i = 0; i < placed.points.size(); ++i) {
    placed.points[i][0] += shift[partOf[i]];
  }
  return placed;
}

std::string PlacedFault(const SolidMesh& placed, const SolidPlacement& placement) {
  for (const auto& p : placed.points) {
    for (float value : Single(p)) {
      if (!std::isfinite(value)) {
        return "the solid of this state has points too far out to be scaled to " +
               std::to_string(placement.lengthMm) + " mm in finite numbers";
      }
    }
  }
  // A solid folded flat (the outline of shells of no height, its top lying on its base) closes
  // no space: what it encloses is rounding, far below its area times the thickness the solid's
  // rounding tolerance allows.
  double area = 0.0;
  for (const auto& t : placed.triangles) {
    const auto& a = placed.points[static_cast<std::size_t>(t[0])];
    const auto& b = placed.points[static_cast<std::size_t>(t[1])];
    const auto& c = placed.points[static_cast<std::size_t>(t[2])];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    area += std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]) /
            2.0;
  }
  if (!(SignedVolume(placed) > area * kFlatThicknessFraction * placement.lengthMm)) {
    return "the solid of this state has no volume";
  }
  for (const auto& t : placed.triangles) {
    const auto a = Single(placed.points[static_cast<std::size_t>(t[0])]);
    const auto b = Single(placed.points[static_cast<std::size_t>(t[1])]);
    const auto c = Single(placed.points[static_cast<std::size_t>(t[2])]);
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                            u[0] * v[1] - u[1] * v[0]};
    if (cross[0] == 0.0f && cross[1] == 0.0f && cross[2] == 0.0f) {
      return "the solid of this state is too thin to write at " +
             std::to_string(placement.lengthMm) +
             " mm: its faces come closer than a file's single precision holds apart";
    }
  }
  return "";
}
