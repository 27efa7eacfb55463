#include "export/AxisFans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// One wall round a pinched point: its triangles, the angle its edges make with the axis in the
// plane through the axis (0 along +x, pi along -x), and whether the solid lies on the side of
// larger angles.
struct Fan {
  std::vector<std::size_t> triangles;
  double angle = 0.0;
  bool solidTowardLargerAngles = false;
};

std::array<double, 3> Minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// The fans round point `apex`: the triangles that have it as a corner, grouped by the cycles
// their far edges make round it.
std::vector<Fan> FansRound(const SolidMesh& solid, std::int32_t apex,
                           const std::vector<std::size_t>& around) {
  std::map<std::int32_t, std::size_t> fromCorner;  // far edge's first corner -> triangle
  for (std::size_t t : around) {
    const auto& corners = solid.triangles[t];
    for (std::size_t i = 0; i < 3; ++i) {
      if (corners[i] == apex) {
        fromCorner[corners[(i + 1) % 3]] = t;
      }
    }
  }
  std::vector<Fan> fans;
  std::map<std::size_t, bool> taken;
  for (const auto& [first, start] : fromCorner) {
    if (taken[start]) {
      continue;
    }
    Fan fan;
    std::size_t t = start;
    while (!taken[t]) {
      taken[t] = true;
      fan.triangles.push_back(t);
      const auto& corners = solid.triangles[t];
      std::size_t at = 0;
      while (corners[at] != apex) {
        ++at;
      }
      const auto next = fromCorner.find(corners[(at + 2) % 3]);
      if (next == fromCorner.end()) {
        break;  // not closed round the point: no fan to separate
      }
      t = next->second;
    }
    fans.push_back(fan);
  }
  return fans;
}

// The corners of triangle t after the apex, in the triangle's own order.
std::pair<std::array<double, 3>, std::array<double, 3>> FarCorners(const SolidMesh& solid,
                                                                   std::int32_t apex,
                                                                   std::size_t t) {
  const auto& corners = solid.triangles[t];
  std::size_t at = 0;
  while (corners[at] != apex) {
    ++at;
  }
  return {solid.points[static_cast<std::size_t>(corners[(at + 1) % 3])],
          solid.points[static_cast<std::size_t>(corners[(at + 2) % 3])]};
}

// The fan's angle (from the mean of its far corners) and the side its solid lies on (from the
// outward normal of its first triangle, which points away from the solid).
void Describe(const SolidMesh& solid, std::int32_t apex, Fan* fan) {
  const auto& p = solid.points[static_cast<std::size_t>(apex)];
  double along = 0.0;
  double out = 0.0;
  for (std::size_t t : fan->triangles) {
    const auto [b, c] = FarCorners(solid, apex, t);
    along += (b[0] - p[0]) + (c[0] - p[0]);
    out += std::hypot(b[1], b[2]) + std::hypot(c[1], c[2]);
  }
  fan->angle = std::atan2(out, along);
  const auto [b, c] = FarCorners(solid, apex, fan->triangles.front());
  const auto u = Minus(b, p);
  const auto v = Minus(c, p);
  const std::array<double, 3> normal = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                        u[0] * v[1] - u[1] * v[0]};
  // The normal's part away from the axis, toward the triangle's middle.
  const double my = b[1] + c[1];
  const double mz = b[2] + c[2];
  const double length = std::hypot(my, mz);
  const double radial = length > 0.0 ? (normal[1] * my + normal[2] * mz) / length : 0.0;
  // Larger angles lie along (-sin, cos) of the angle, in (along the axis, away from it).
  const double towardLarger = -std::sin(fan->angle) * normal[0] + std::cos(fan->angle) * radial;
  fan->solidTowardLargerAngles = towardLarger < 0.0;
}

}  // namespace

bool SeparateAxisFans(SolidMesh* solid, double shift) {
  std::map<std::int32_t, std::vector<std::size_t>> aroundAxisPoint;
  for (std::size_t t = 0; t < solid->triangles.size(); ++t) {
    for (std::int32_t corner : solid->triangles[t]) {
      const auto& p = solid->points[static_cast<std::size_t>(corner)];
      if (p[1] == 0.0 && p[2] == 0.0) {
        aroundAxisPoint[corner].push_back(t);
      }
    }
  }
  bool separated = false;
  for (const auto& [apex, around] : aroundAxisPoint) {
    std::vector<Fan> fans = FansRound(*solid, apex, around);
    if (fans.size() < 2) {
      continue;
    }
    for (Fan& fan : fans) {
      Describe(*solid, apex, &fan);
    }
    std::sort(fans.begin(), fans.end(),
              [](const Fan& a, const Fan& b) { return a.angle < b.angle; });
    std::vector<double> moved(fans.size(), 0.0);
    for (std::size_t i = 0; i + 1 < fans.size(); ++i) {
      if (!fans[i].solidTowardLargerAngles || fans[i + 1].solidTowardLargerAngles) {
        continue;  // the space between these two walls is outside the solid
      }
      // The wedge opens along +x when its middle is under a right angle to it.
      if (fans[i].angle + fans[i + 1].angle < std::numbers::pi) {
        moved[i] = shift;
      } else {
        moved[i + 1] = -shift;
      }
    }
    const std::array<double, 3> at = solid->points[static_cast<std::size_t>(apex)];
    for (std::size_t f = 0; f < fans.size(); ++f) {
      if (moved[f] == 0.0) {
        continue;
      }
      const auto own = static_cast<std::int32_t>(solid->points.size());
      solid->points.push_back({at[0] + moved[f], 0.0, 0.0});
      for (std::size_t t : fans[f].triangles) {
        for (std::int32_t& corner : solid->triangles[t]) {
          corner = corner == apex ? own : corner;
        }
      }
      separated = true;
    }
  }
  return separated;
}
