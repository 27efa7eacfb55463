#include "export/Solid.h"

#include <bit>
#include <cassert>
#include <map>

#include "model/Generate.h"

namespace {

using Key = std::array<std::uint32_t, 3>;

// Single-precision bits of a point, with -0 read as +0.
Key KeyOf(const double p[3]) {
  Key key{};
  for (int i = 0; i < 3; ++i) {
    const float value = static_cast<float>(p[i]) + 0.0f;
    key[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(value);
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

bool SameMesh(const ViewSettings& a, const ViewSettings& b) {
  return a.profile == b.profile && a.approximation == b.approximation &&
         a.drawMode == b.drawMode && a.cylinders == b.cylinders && a.sectors == b.sectors;
}

}  // namespace

SolidMesh ClosedSolidOfMesh(const MeshVertex* meshVertices, int meshVertexCount, int sectors) {
  assert(sectors >= 3 && (meshVertexCount - 2) % sectors == 0 &&
         "ClosedSolidOfMesh: expected two axis vertices and whole rings of sectors vertices");
  SolidMesh solid;
  const int rings = (meshVertexCount - 2) / sectors;
  if (rings < 1) {
    return solid;
  }
  Welder welder(&solid.points);
  std::vector<std::int32_t> id(static_cast<std::size_t>(meshVertexCount));
  for (int i = 0; i < meshVertexCount; ++i) {
    id[static_cast<std::size_t>(i)] = welder.Add(meshVertices[i].pos);
  }
  auto ring = [&](int q, int k) {
    return id[static_cast<std::size_t>(1 + q * sectors + (k % sectors))];
  };
  const std::int32_t left = id.front();
  const std::int32_t right = id.back();
  // The faces of the drawn mesh, each wound as its neighbours: the bands and steps as drawn,
  // the left cap the other way round (drawn, it runs its ring in the same direction as the
  // band beside it).
  for (int k = 0; k < sectors; ++k) {
    AddFan({ring(0, k + 1), ring(0, k), left, left}, 3, &solid);
  }
  for (int q = 0; q + 1 < rings; ++q) {
    for (int k = 0; k < sectors; ++k) {
      AddFan({ring(q, k), ring(q, k + 1), ring(q + 1, k + 1), ring(q + 1, k)}, 4, &solid);
    }
  }
  for (int k = 0; k < sectors; ++k) {
    AddFan({ring(rings - 1, k), ring(rings - 1, k + 1), right, right}, 3, &solid);
  }
  // The winding above is consistent; whether it is outward shows in the sign of the volume.
  if (SignedVolume(solid) < 0.0) {
    for (auto& triangle : solid.triangles) {
      std::swap(triangle[1], triangle[2]);
    }
  }
  return solid;
}

SolidMesh ClosedSolid(const ViewSettings& state) {
  const ViewSettings saved = viewSettings;
  viewSettings = state;
  if (viewSettings.drawMode == kGraphMode) {
    viewSettings.drawMode = kSolidMode;
  }
  GenerateVertices();
  SolidMesh solid = ClosedSolidOfMesh(vertices, vertexCount, viewSettings.sectors);
  const bool regenerate = !SameMesh(viewSettings, saved);
  viewSettings = saved;
  if (regenerate) {
    GenerateVertices();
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
