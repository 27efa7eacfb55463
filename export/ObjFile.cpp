#include "export/ObjFile.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

void PutTriple(std::FILE* file, const char* kind, const double* xyz) {
  std::fprintf(file, "%s %.17g %.17g %.17g\n", kind, xyz[0], xyz[1], xyz[2]);
}

// The closed solid and the flat area write a zero as "0", never "-0".
void PutPoint(std::FILE* file, const std::array<double, 3>& p) {
  // Under the default rounding -0.0 + 0.0 gives +0.0 and other values stay as they are, so only
  // the sign of a zero changes.
  const double xyz[3] = {p[0] + 0.0, p[1] + 0.0, p[2] + 0.0};
  PutTriple(file, "v", xyz);
}

}  // namespace

void WriteMeshObj(std::FILE* file, const MeshVertex* meshVertices, int meshVertexCount,
                  const MeshFace* meshFaces, int meshFaceCount) {
  // Each face once, with its distinct corners: the mesh draws some faces twice (the Graph mode's
  // front and back, a washer's steps from both walls) and closes a ring onto the axis with quads
  // whose last two corners are one vertex, which a reader takes for a face of no area.
  std::vector<std::vector<int>> written;
  std::set<std::vector<int>> seen;
  for (int m = 0; m < meshFaceCount; ++m) {
    const MeshFace& f = meshFaces[m];
    std::vector<int> corners;
    for (int c : {f.corner0 + 1, f.corner1 + 1, f.corner2 + 1, f.corner3 + 1}) {
      if (std::find(corners.begin(), corners.end(), c) == corners.end()) {
        corners.push_back(c);
      }
    }
    std::vector<int> key = corners;
    std::sort(key.begin(), key.end());
    if (corners.size() >= 3 && seen.insert(key).second) {
      written.push_back(corners);
    }
  }
  std::fprintf(file, "# lathora-snapshot mesh: %d vertices, %zu faces\n", meshVertexCount,
               written.size());
  for (int i = 0; i < meshVertexCount; ++i) {
    PutTriple(file, "v", meshVertices[i].pos);
  }
  for (int i = 0; i < meshVertexCount; ++i) {
    PutTriple(file, "vn", meshVertices[i].normal);
  }
  for (const auto& corners : written) {
    std::fprintf(file, "f");
    for (int c : corners) {
      std::fprintf(file, " %d//%d", c, c);
    }
    std::fprintf(file, "\n");
  }
}

void WriteClosedObj(std::FILE* file, const SolidMesh& solid, const std::string& title) {
  std::fprintf(file, "# Lathora %s: %zu points, %zu triangles, closed, outward\n", title.c_str(),
               solid.points.size(), solid.triangles.size());
  for (const auto& p : solid.points) {
    PutPoint(file, p);
  }
  for (const auto& t : solid.triangles) {
    std::fprintf(file, "f %d %d %d\n", t[0] + 1, t[1] + 1, t[2] + 1);
  }
}

void WriteFlatAreaObj(std::FILE* file, const FlatMesh& area, const std::string& title) {
  std::fprintf(file, "# Lathora %s: %zu points, %zu polygons, facing +z\n", title.c_str(),
               area.points.size(), area.polygons.size());
  for (const auto& p : area.points) {
    PutPoint(file, p);
  }
  for (const auto& polygon : area.polygons) {
    std::fprintf(file, "f");
    for (std::int32_t corner : polygon) {
      // Negative corners are left out, so a polygon of 4, 5, 6, -1 becomes "f 5 6 7".
      if (corner >= 0) {
        std::fprintf(file, " %d", corner + 1);
      }
    }
    std::fprintf(file, "\n");
  }
}
