#include <cmath>
#include <cstdint>

#include "model/CurrentRegion.h"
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

// The strip's corners start at vertex `first` + 2 x strip: lower, upper, then the next pair.
void SetFace(MeshFace& face, int first, int strip, double normalZ) {
  const int base = first + 2 * strip;
  face.kind = 1;
  face.sector = 0;
  face.corner0 = Index(base);
  face.corner1 = Index(base + 2);
  face.corner2 = Index(base + 3);
  face.corner3 = Index(base + 1);
  face.normal[0] = 0.0;
  face.normal[1] = 0.0;
  face.normal[2] = normalZ;
}

}  // namespace

void GenerateGraphMesh() {
  // One strip for every two screen columns between x = -1 and x = 1, over [a, b] in the
  // problem's units and drawn through the picture's fit.
  const int strips = (XToColumn(1.0) - XToColumn(-1.0) + 1) / 2;
  const PictureFit fit = CurrentPictureFit();
  const bool washers = HasInnerCurve();
  // A washer's region lies between the curves, so its strips' lower corners leave the axis; an
  // extra first vertex keeps the left end of the axis where the renderer cuts the axis.
  const int first = washers ? 1 : 0;

  ReplaceVertexArray(Index(2 * strips + 3 + first));
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / strips;
  double x = from;
  if (washers) {
    SetVertex(vertices[0], fit.ToPicture(x), 0.0, 1.0);
  }
  for (int i = 0; i <= strips; ++i) {
    const double lower = washers ? InnerCurve(x) * fit.scale : 0.0;
    const double y = std::fabs(OuterCurve(x)) * fit.scale;
    SetVertex(vertices[first + 2 * i], fit.ToPicture(x), lower, 1.0);
    SetVertex(vertices[first + 2 * i + 1], fit.ToPicture(x), y, 1.0);
    x = x + dx;
  }
  // The right end of the axis, one step beyond the last strip; no face uses it, but it carries
  // the back side's normal for the renderer's flat colour.
  SetVertex(vertices[vertexCount - 1], fit.ToPicture(x), 0.0, -1.0);

  ReplaceFaceArray(Index(2 * strips));
  for (int i = 0; i < strips; ++i) {
    SetFace(faces[2 * i], first, i, 1.0);
    SetFace(faces[2 * i + 1], first, i, -1.0);
  }
}
