#include <cmath>
#include <cstdint>

#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "model/Profiles.h"

namespace {

std::int16_t Index(int value) {
  return static_cast<std::int16_t>(value);
}

void SetVertex(MeshVertex& vertex, double x, double y, double normalZ) {
  vertex.pos[0] = x;
  vertex.pos[1] = y;
  vertex.pos[2] = 0.0;
  vertex.normal[0] = 0.0;
  vertex.normal[1] = 0.0;
  vertex.normal[2] = normalZ;
}

void SetFace(MeshFace& face, int strip, double normalZ) {
  face.kind = 1;
  face.sector = 0;
  face.corner0 = Index(2 * strip);
  face.corner1 = Index(2 * strip + 2);
  face.corner2 = Index(2 * strip + 3);
  face.corner3 = Index(2 * strip + 1);
  face.normal[0] = 0.0;
  face.normal[1] = 0.0;
  face.normal[2] = normalZ;
}

}  // namespace

void GenerateGraphMesh() {
  // One strip for every two screen columns between x = -1 and x = 1.
  const int strips = (XToColumn(1.0) - XToColumn(-1.0) + 1) / 2;

  ReplaceVertexArray(Index(2 * strips + 3));
  const double dx = 2.0 / strips;
  double x = -1.0;
  for (int i = 0; i <= strips; ++i) {
    const double y = std::fabs(Profile(x));
    SetVertex(vertices[2 * i], x, 0.0, 1.0);
    SetVertex(vertices[2 * i + 1], x, y, 1.0);
    x = x + dx;
  }
  // The right end of the axis, one step beyond the last strip; no face uses it, but it carries
  // the back side's normal for the renderer's flat colour.
  SetVertex(vertices[vertexCount - 1], x, 0.0, -1.0);

  ReplaceFaceArray(Index(2 * strips));
  for (int i = 0; i < strips; ++i) {
    SetFace(faces[2 * i], i, 1.0);
    SetFace(faces[2 * i + 1], i, -1.0);
  }
}
