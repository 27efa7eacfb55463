#include "export/Solid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>

#include "export/AxisFans.h"
#include "text/FloatBits.h"
#include "model/CurrentRegion.h"
#include "model/StateMesh.h"

namespace {

using Key = std::array<std::uint32_t, 3>;

// Single-precision bits of a point, with -0 read as +0.
Key KeyOf(const double p[3]) {
  Key key{};
  for (int i = 0; i < 3; ++i) {
    const float value = static_cast<float>(p[i]) + 0.0f;
    key[static_cast<std::size_t>(i)] = FloatBits(value);
  }
  return key;
}

// Gives each distinct single-precision point one index, keeping the first double seen there.
class Welder {
 public:
  explicit Welder(std::vector<std::array<double, 3>>* points) : points_(points) {}

  std::int32_t Add(const double p[3]) {
    const auto [found, added] =
        ids_.try_emplace(KeyOf(p), static_cast<std::int32_t>(points_->size()));
    if (added) {
      points_->push_back({p[0], p[1], p[2]});
    }
    return found->second;
  }

 private:
  std::map<Key, std::int32_t> ids_;
  std::vector<std::array<double, 3>>* points_;
};

double Determinant(const std::array<double, 3>& a, const std::array<double, 3>& b,
                   const std::array<double, 3>& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
         a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// A planar polygon of welded corners as a fan of triangles from its first corner; triangles
// with two equal corners are where the polygon collapsed, and are left out.
void AddFan(const std::array<std::int32_t, 4>& corners, int count, SolidMesh* solid) {
  for (int i = 1; i + 1 < count; ++i) {
    const std::int32_t a = corners[0];
    const std::int32_t b = corners[static_cast<std::size_t>(i)];
    const std::int32_t c = corners[static_cast<std::size_t>(i + 1)];
    if (a != b && b != c && a != c) {
      solid->triangles.push_back({a, b, c});
    }
  }
}

// How close to the axis a point counts as on it, and how far apart two points of a file must be
// to stay apart: a millionth of the solid's largest extent. That is above what rounding leaves of a
// radius that is zero (piece ends a few units in the last place off a zero of the profile,
// through a square root about 1e-8) and above what single precision resolves at the solid's size
// (6e-8 of it), yet far below anything a printer makes (80 nm on an 80 mm solid).
template <typename PointOf>
double RoundingTolerance(std::size_t count, const PointOf& pointOf) {
  double lowest = count == 0 ? 0.0 : pointOf(0)[0];
  double highest = lowest;
  double widest = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double* p = pointOf(i);
    lowest = std::min(lowest, p[0]);
    highest = std::max(highest, p[0]);
    widest = std::max(widest, std::hypot(p[1], p[2]));
  }
  return kOnAxisFraction * std::max(highest - lowest, 2.0 * widest);
}

// The mesh's positions, with every ring that lies within the tolerance of the axis put on it, so
// that it welds into one apex.
std::vector<std::array<double, 3>> PointsOffTheAxis(const MeshVertex* meshVertices,
                                                    int meshVertexCount, int sectors,
                                                    double tolerance) {
  std::vector<std::array<double, 3>> points(static_cast<std::size_t>(meshVertexCount));
  for (int i = 0; i < meshVertexCount; ++i) {
    const double* p = meshVertices[i].pos;
    points[static_cast<std::size_t>(i)] = {p[0], p[1], p[2]};
  }
  for (int first = 1; first + sectors < meshVertexCount; first += sectors) {
    double radius = 0.0;
    for (int k = 0; k < sectors; ++k) {
      const double* p = meshVertices[first + k].pos;
      radius = std::max(radius, std::hypot(p[1], p[2]));
    }
    if (radius <= tolerance) {
      for (int k = 0; k < sectors; ++k) {
        auto& p = points[static_cast<std::size_t>(first + k)];
        p = {p[0], 0.0, 0.0};
      }
    }
  }
  return points;
}

// Where consecutive washers of a stepped rule do not overlap across the step between rings q and
// q + 1 (the next one wholly above or below the hole of the one before, or touching it along a
// circle), the steps of the two walls would be one annulus twice, wound both ways: a membrane of
// no thickness. Each washer is closed by its own end instead (true for that q), and where they
// touch, the outer wall's ring there is drawn in to `shift` inside the other's hole, so that the
// two washers share no circle. positions holds the outer wall's rings, then the inner wall's.
std::vector<bool> WashersApart(std::vector<std::array<double, 3>>* positions, int sectors,
                               int rings, double shift) {
  std::vector<bool> apart(static_cast<std::size_t>(std::max(rings, 1)), false);
  const auto first = [sectors](int q) { return static_cast<std::size_t>(1 + q * sectors); };
  const auto radius = [&](int q) { return (*positions)[first(q)][1]; };  // sector 0 lies on +y
  // Ring q made as wide as `target`.
  const auto narrow = [&](int q, double target) {
    const double r = radius(q);
    for (int k = 0; k < sectors; ++k) {
      auto& p = (*positions)[first(q) + static_cast<std::size_t>(k)];
      p = {p[0], p[1] * (target / r), p[2] * (target / r)};
    }
  };
  // Radii within the shift of each other are one circle to rounding.
  const auto near = [shift](double a, double b) { return std::fabs(a - b) <= shift; };
  for (int q = 0; q + 1 < rings; ++q) {
    if ((*positions)[first(q)][0] != (*positions)[first(q + 1)][0]) {
      continue;  // a band along the axis, not a step
    }
    const double outerBefore = radius(q);
    const double outerAfter = radius(q + 1);
    const double innerBefore = radius(rings + q);
    const double innerAfter = radius(rings + q + 1);
    if (outerBefore > innerAfter + shift && outerAfter > innerBefore + shift) {
      continue;  // overlapping: the steps join them
    }
    apart[static_cast<std::size_t>(q)] = true;
    if (near(outerBefore, innerBefore) || near(outerAfter, innerAfter)) {
      continue;  // one of them holds nothing (its walls meet): there is no circle to share
    }
    if (near(outerBefore, innerAfter)) {
      narrow(q, std::min(outerBefore, innerAfter) - shift);
    } else if (near(outerAfter, innerBefore)) {
      narrow(q + 1, std::min(outerAfter, innerBefore) - shift);
    }
  }
  return apart;
}

// Where the height of sloped shells falls to zero between two slices (y = |x^2 - 1| at x = 1),
// their top meets their base in a circle, and the solids either side of it share that circle:
// each of its edges is used by four faces. The faces beyond the circle, away from the axis, get
// a circle of their own, `shift` further out, so that the two solids are apart.
void SeparatePinchedRings(std::vector<std::array<std::int32_t, 4>>* quads,
                          const std::vector<bool>& cancelled,
                          std::vector<std::array<double, 3>>* points, double shift) {
  // Faces that collapsed to a line or a point (a wall whose height welded away) bound nothing
  // and are left out, as AddFan leaves them out.
  const auto open = [&](std::size_t m) {
    const auto& q = (*quads)[m];
    std::array<std::int32_t, 4> sorted = q;
    std::sort(sorted.begin(), sorted.end());
    return !cancelled[m] && std::unique(sorted.begin(), sorted.end()) - sorted.begin() >= 3;
  };
  std::map<std::pair<std::int32_t, std::int32_t>, int> uses;
  for (std::size_t m = 0; m < quads->size(); ++m) {
    const auto& q = (*quads)[m];
    for (std::size_t i = 0; i < 4; ++i) {
      if (open(m) && q[i] != q[(i + 1) % 4]) {
        ++uses[{q[i], q[(i + 1) % 4]}];
      }
    }
  }
  std::map<std::int32_t, std::int32_t> beyond;  // a pinched point and its copy further out
  const auto radius = [points](std::int32_t i) {
    const auto& p = (*points)[static_cast<std::size_t>(i)];
    return std::hypot(p[1], p[2]);
  };
  for (const auto& [edge, count] : uses) {
    if (count > 1 && radius(edge.first) > shift) {
      for (std::int32_t end : {edge.first, edge.second}) {
        if (beyond.count(end) == 0) {
          const auto& p = (*points)[static_cast<std::size_t>(end)];
          const double grown = (radius(end) + shift) / radius(end);
          beyond[end] = static_cast<std::int32_t>(points->size());
          points->push_back({p[0], p[1] * grown, p[2] * grown});
        }
      }
    }
  }
  if (beyond.empty()) {
    return;
  }
  for (std::size_t m = 0; m < quads->size(); ++m) {
    auto& q = (*quads)[m];
    double pinched = -1.0;
    double farthest = -1.0;
    for (std::int32_t corner : q) {
      if (beyond.count(corner) != 0) {
        pinched = radius(corner);
      } else {
        farthest = std::max(farthest, radius(corner));
      }
    }
    if (!open(m) || pinched < 0.0 || !(farthest > pinched)) {
      continue;
    }
    for (std::int32_t& corner : q) {
      const auto copy = beyond.find(corner);
      corner = copy != beyond.end() ? copy->second : corner;
    }
  }
}

// The parts of a welded, consistently wound mesh: triangles that share an edge belong to one
// part. Each part gets points of its own, so that two parts meeting at a point (two cones apex
// to apex) are two closed surfaces rather than one that is pinched there, and each is wound so
// that it encloses a positive volume.
SolidMesh SplitIntoParts(const SolidMesh& welded) {
  const std::size_t count = welded.triangles.size();
  std::vector<std::size_t> parent(count);
  for (std::size_t t = 0; t < count; ++t) {
    parent[t] = t;
  }
  const auto root = [&parent](std::size_t t) {
    while (parent[t] != t) {
      parent[t] = parent[parent[t]];
      t = parent[t];
    }
    return t;
  };
  std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> edgeOwner;
  for (std::size_t t = 0; t < count; ++t) {
    const auto& corners = welded.triangles[t];
    for (std::size_t i = 0; i < 3; ++i) {
      const std::int32_t a = corners[i];
      const std::int32_t b = corners[(i + 1) % 3];
      const auto [found, added] = edgeOwner.try_emplace({std::min(a, b), std::max(a, b)}, t);
      if (!added) {
        parent[root(t)] = root(found->second);
      }
    }
  }
  std::map<std::size_t, std::vector<std::size_t>> parts;  // by the part's root
  std::vector<std::size_t> order;
  for (std::size_t t = 0; t < count; ++t) {
    auto [found, added] = parts.try_emplace(root(t));
    if (added) {
      order.push_back(root(t));
    }
    found->second.push_back(t);
  }
  SolidMesh solid;
  for (std::size_t partRoot : order) {
    SolidMesh part;
    std::map<std::int32_t, std::int32_t> own;
    for (std::size_t t : parts[partRoot]) {
      std::array<std::int32_t, 3> triangle{};
      for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t corner = welded.triangles[t][i];
        const auto [found, added] = own.try_emplace(
            corner, static_cast<std::int32_t>(solid.points.size() + part.points.size()));
        if (added) {
          part.points.push_back(welded.points[static_cast<std::size_t>(corner)]);
        }
        triangle[i] = found->second;
      }
      part.triangles.push_back(triangle);
    }
    solid.partPoints.push_back(solid.points.size());
    solid.points.insert(solid.points.end(), part.points.begin(), part.points.end());
    const std::size_t firstTriangle = solid.triangles.size();
    solid.triangles.insert(solid.triangles.end(), part.triangles.begin(), part.triangles.end());
    // The winding is consistent within the part; whether it is outward shows in the sign of
    // the volume.
    const SolidMesh alone{solid.points, part.triangles, 1, {0}};
    if (SignedVolume(alone) < 0.0) {
      for (std::size_t t = firstTriangle; t < solid.triangles.size(); ++t) {
        std::swap(solid.triangles[t][1], solid.triangles[t][2]);
      }
    }
    ++solid.parts;
  }
  return solid;
}

}  // namespace

SolidMesh ClosedSolidOfMesh(const MeshVertex* meshVertices, int meshVertexCount, int sectors,
                            bool washer) {
  const int walls = washer ? 2 : 1;
  assert(sectors >= 3 && (meshVertexCount - 2) % (walls * sectors) == 0 &&
         "ClosedSolidOfMesh: expected two axis vertices and whole rings of sectors vertices");
  const int rings = (meshVertexCount - 2) / (walls * sectors);
  if (rings < 1) {
    return SolidMesh{};
  }
  const double tolerance =
      RoundingTolerance(static_cast<std::size_t>(meshVertexCount),
                        [meshVertices](std::size_t i) { return meshVertices[i].pos; });
  std::vector<std::array<double, 3>> positions =
      PointsOffTheAxis(meshVertices, meshVertexCount, sectors, tolerance);
  const std::vector<bool> apart =
      washer ? WashersApart(&positions, sectors, rings, tolerance / 2.0) : std::vector<bool>{};
  SolidMesh welded;
  Welder welder(&welded.points);
  std::vector<std::int32_t> id(static_cast<std::size_t>(meshVertexCount));
  for (int i = 0; i < meshVertexCount; ++i) {
    id[static_cast<std::size_t>(i)] = welder.Add(positions[static_cast<std::size_t>(i)].data());
  }
  auto ring = [&](int q, int k) {
    return id[static_cast<std::size_t>(1 + q * sectors + (k % sectors))];
  };
  if (washer) {
    // The inner wall's rings follow the outer one's; its bands run the other way round, and the
    // ends are annuli between the two walls' end rings.
    auto inner = [&](int q, int k) { return ring(rings + q, k); };
    for (int k = 0; k < sectors; ++k) {
      AddFan({ring(0, k + 1), ring(0, k), inner(0, k), inner(0, k + 1)}, 4, &welded);
      AddFan({ring(rings - 1, k), ring(rings - 1, k + 1), inner(rings - 1, k + 1),
              inner(rings - 1, k)},
             4, &welded);
    }
    // Where the walls meet (a lower sum's cylinder whose hole is as wide as itself), their two
    // bands would be one face twice, wound both ways: the solid holds nothing there and is
    // left out, its parts either side closed by their steps.
    const auto wallsMeet = [&](int q, int k) {
      return ring(q, k) == inner(q, k) && ring(q, k + 1) == inner(q, k + 1);
    };
    for (int q = 0; q + 1 < rings; ++q) {
      if (apart[static_cast<std::size_t>(q)]) {
        // Washers that do not overlap across a step each end in an annulus of their own.
        for (int k = 0; k < sectors; ++k) {
          AddFan({ring(q, k), ring(q, k + 1), inner(q, k + 1), inner(q, k)}, 4, &welded);
          AddFan({ring(q + 1, k + 1), ring(q + 1, k), inner(q + 1, k), inner(q + 1, k + 1)}, 4,
                 &welded);
        }
        continue;
      }
      for (int k = 0; k < sectors; ++k) {
        if (wallsMeet(q, k) && wallsMeet(q + 1, k)) {
          continue;
        }
        AddFan({ring(q, k), ring(q, k + 1), ring(q + 1, k + 1), ring(q + 1, k)}, 4, &welded);
        AddFan({inner(q, k + 1), inner(q, k), inner(q + 1, k), inner(q + 1, k + 1)}, 4, &welded);
      }
    }
    return SplitIntoParts(welded);
  }
  const std::int32_t left = id.front();
  const std::int32_t right = id.back();
  // The faces of the drawn mesh, each wound as its neighbours: the bands and steps as drawn,
  // the left cap the other way round (drawn, it runs its ring in the same direction as the
  // band beside it).
  for (int k = 0; k < sectors; ++k) {
    AddFan({ring(0, k + 1), ring(0, k), left, left}, 3, &welded);
  }
  for (int q = 0; q + 1 < rings; ++q) {
    for (int k = 0; k < sectors; ++k) {
      AddFan({ring(q, k), ring(q, k + 1), ring(q + 1, k + 1), ring(q + 1, k)}, 4, &welded);
    }
  }
  for (int k = 0; k < sectors; ++k) {
    AddFan({ring(rings - 1, k), ring(rings - 1, k + 1), right, right}, 3, &welded);
  }
  return SplitIntoParts(welded);
}

SolidMesh ClosedSolidOfFaces(const MeshVertex* meshVertices, int meshVertexCount,
                             const MeshFace* meshFaces, int meshFaceCount) {
  // A height that is rounding (sin(pi) is 1.2e-16, not 0) would leave a wall too low to print:
  // points above one another within the rounding tolerance take the lowest one's height, so
  // that such a wall welds away.
  const double tolerance =
      RoundingTolerance(static_cast<std::size_t>(meshVertexCount),
                        [meshVertices](std::size_t i) { return meshVertices[i].pos; });
  std::vector<std::array<double, 3>> positions(static_cast<std::size_t>(meshVertexCount));
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::size_t>> above;
  for (int i = 0; i < meshVertexCount; ++i) {
    const double* p = meshVertices[i].pos;
    const auto at = static_cast<std::size_t>(i);
    positions[at] = {p[0], p[1], p[2]};
    above[{FloatBits(static_cast<float>(p[1]) + 0.0f), FloatBits(static_cast<float>(p[2]) + 0.0f)}]
        .push_back(at);
  }
  for (auto& [where, column] : above) {
    std::sort(column.begin(), column.end(), [&positions](std::size_t a, std::size_t b) {
      return positions[a][0] < positions[b][0];
    });
    for (std::size_t k = 1; k < column.size(); ++k) {
      auto& height = positions[column[k]][0];
      const double below = positions[column[k - 1]][0];
      if (height - below <= tolerance) {
        height = below;
      }
    }
  }
  SolidMesh welded;
  Welder welder(&welded.points);
  std::vector<std::int32_t> id(static_cast<std::size_t>(meshVertexCount));
  for (int i = 0; i < meshVertexCount; ++i) {
    id[static_cast<std::size_t>(i)] = welder.Add(positions[static_cast<std::size_t>(i)].data());
  }
  // A shell whose height welded away leaves its top on its base: the same face wound both ways,
  // a membrane that holds nothing. Both go.
  std::vector<std::vector<std::int32_t>> polygons;
  std::vector<std::array<std::int32_t, 4>> quads;
  std::map<std::vector<std::int32_t>, std::size_t> wound;  // each cycle from its smallest corner
  const auto fromSmallest = [](std::vector<std::int32_t> cycle) {
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
    return cycle;
  };
  std::vector<bool> cancelled;
  for (int m = 0; m < meshFaceCount; ++m) {
    const MeshFace& face = meshFaces[m];
    const auto corner = [&id](std::int16_t index) { return id[static_cast<std::size_t>(index)]; };
    quads.push_back(
        {corner(face.corner0), corner(face.corner1), corner(face.corner2), corner(face.corner3)});
    std::vector<std::int32_t> cycle;
    for (const std::int32_t at : quads.back()) {
      if (cycle.empty() || (cycle.back() != at && cycle.front() != at)) {
        cycle.push_back(at);
      }
    }
    polygons.push_back(cycle);
    cancelled.push_back(false);
    if (cycle.size() < 3) {
      continue;
    }
    const auto reverse = wound.find(fromSmallest({cycle.rbegin(), cycle.rend()}));
    if (reverse != wound.end()) {
      cancelled[reverse->second] = true;
      cancelled.back() = true;
      wound.erase(reverse);
      continue;
    }
    wound.emplace(fromSmallest(cycle), polygons.size() - 1);
  }
  SeparatePinchedRings(&quads, cancelled, &welded.points, tolerance / 2.0);
  for (std::size_t m = 0; m < quads.size(); ++m) {
    if (!cancelled[m]) {
      AddFan(quads[m], 4, &welded);
    }
  }
  return SplitIntoParts(welded);
}

SolidMesh ClosedSolid(const ViewSettings& state) {
  ViewSettings solidState = state;
  if (solidState.drawMode == kGraphMode) {
    solidState.drawMode = kSolidMode;
  }
  const StateMesh mesh = MeshOf(solidState);
  const int vertexTotal = static_cast<int>(mesh.vertices.size());
  SolidMesh solid =
      mesh.axis == RevolutionAxis::kY
          ? ClosedSolidOfFaces(mesh.vertices.data(), vertexTotal, mesh.faces.data(),
                               static_cast<int>(mesh.faces.size()))
          : ClosedSolidOfMesh(mesh.vertices.data(), vertexTotal, mesh.sectors, mesh.washers);
  // Back from the picture into the problem's units.
  if (!mesh.fit.Identity()) {
    for (auto& p : solid.points) {
      p = {mesh.fit.FromPicture(p[0]), p[1] / mesh.fit.scale, p[2] / mesh.fit.scale};
    }
  }
  return solid;
}

double SignedVolume(const SolidMesh& solid) {
  double sum = 0.0;
  for (const auto& t : solid.triangles) {
    sum += Determinant(solid.points[static_cast<std::size_t>(t[0])],
                       solid.points[static_cast<std::size_t>(t[1])],
                       solid.points[static_cast<std::size_t>(t[2])]);
  }
  return sum / 6.0;
}

FlatMesh GraphAreaOfMesh(const MeshVertex* meshVertices, int meshVertexCount,
                         const MeshFace* meshFaces, int meshFaceCount) {
  FlatMesh area;
  Welder welder(&area.points);
  std::map<int, std::int32_t> id;
  auto corner = [&](int index) {
    auto found = id.find(index);
    if (found == id.end()) {
      if (index < 0 || index >= meshVertexCount) {
        return std::int32_t{-1};  // not a face of a generated mesh
      }
      found = id.emplace(index, welder.Add(meshVertices[index].pos)).first;
    }
    return found->second;
  };
  for (int m = 0; m < meshFaceCount; ++m) {
    const MeshFace& face = meshFaces[m];
    if (!(face.normal[2] > 0.0)) {
      continue;  // the back of the strip: the same area seen from behind
    }
    if (face.kind == 0) {
      continue;  // a named sum's rectangle, drawn over the area and no part of it
    }
    const int corners[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
    std::array<std::int32_t, 4> polygon{-1, -1, -1, -1};
    int count = 0;
    for (int c : corners) {
      const std::int32_t welded = corner(c);
      if (welded < 0) {
        count = 0;
        break;
      }
      bool seen = false;
      for (int i = 0; i < count; ++i) {
        seen = seen || polygon[static_cast<std::size_t>(i)] == welded;
      }
      if (!seen) {
        polygon[static_cast<std::size_t>(count++)] = welded;
      }
    }
    if (count >= 3) {
      area.polygons.push_back(polygon);
    }
  }
  return area;
}

SolidMesh WallsApart(const SolidMesh& solid) {
  SolidMesh apart = solid;
  const double tolerance = RoundingTolerance(
      apart.points.size(), [&apart](std::size_t i) { return apart.points[i].data(); });
  // Half the tolerance, which leaves the other half for PartsApart.
  if (SeparateAxisFans(&apart, tolerance / 2.0)) {
    apart = SplitIntoParts(apart);
  }
  return apart;
}

SolidMesh PartsApart(const SolidMesh& solid) {
  SolidMesh apart = solid;
  const double tolerance = RoundingTolerance(
      solid.points.size(), [&solid](std::size_t i) { return solid.points[i].data(); });
  std::map<Key, int> partsThere;
  for (std::size_t i = 0; i < solid.points.size(); ++i) {
    ++partsThere[KeyOf(solid.points[i].data())];  // welded: once per part
  }
  for (std::size_t part = 0; part < solid.partPoints.size(); ++part) {
    const std::size_t begin = solid.partPoints[part];
    const std::size_t end =
        part + 1 < solid.partPoints.size() ? solid.partPoints[part + 1] : solid.points.size();
    double middle = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
      middle += solid.points[i][0] / static_cast<double>(end - begin);
    }
    // The part's own apexes near a shared one (export/AxisFans.h put them there, within half
    // the tolerance) move with it, so that their order along the axis stays.
    const auto onAxis = [&solid](std::size_t i) {
      return solid.points[i][1] == 0.0 && solid.points[i][2] == 0.0;
    };
    for (std::size_t i = begin; i < end; ++i) {
      if (partsThere[KeyOf(solid.points[i].data())] <= 1) {
        continue;
      }
      const double shift = middle > solid.points[i][0] ? tolerance : -tolerance;
      apart.points[i][0] += shift;
      for (std::size_t k = begin; k < end; ++k) {
        if (k != i && onAxis(i) && onAxis(k) && partsThere[KeyOf(solid.points[k].data())] <= 1 &&
            std::fabs(solid.points[k][0] - solid.points[i][0]) <= tolerance) {
          apart.points[k][0] += shift;
        }
      }
    }
  }
  return apart;
}
