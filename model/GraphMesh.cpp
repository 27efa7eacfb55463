#include <cmath>
#include <cstdint>

#include "model/CurrentRegion.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "model/Pieces.h"
#include "model/Profiles.h"
#include "settings/ViewSettings.h"

namespace {

constexpr std::uint8_t kShadedFace = 0;
constexpr std::uint8_t kFlatFace = 1;
// A rectangle's corners: the front four, then the back four, each lower left, lower right,
// upper right, upper left.
constexpr int kRectangleVertices = 8;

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
  face.kind = kFlatFace;
  face.sector = 0;
  face.corner0 = Index(base);
  face.corner1 = Index(base + 2);
  face.corner2 = Index(base + 3);
  face.corner3 = Index(base + 1);
  face.normal[0] = 0.0;
  face.normal[1] = 0.0;
  face.normal[2] = normalZ;
}

// The named sums show their rectangles over the region; the dialog's three approximations do not.
bool DrawsRectangles() {
  return IsSum(viewSettings.approximation);
}

// The corners of one rectangle of the sum, from vertex `base` on: over x0..x1 from the hole's
// radius q up to the radius r, in picture units.
void SetRectangleVertices(MeshVertex* base, const PictureFit& fit, const ApproximationPiece& piece) {
  const double x0 = fit.ToPicture(piece.x0);
  const double x1 = fit.ToPicture(piece.x1);
  const double below = RegionRadiusSide();
  const double q = below * piece.q0 * fit.scale;
  const double r = below * piece.r0 * fit.scale;
  for (int side = 0; side < 2; ++side) {
    const double normalZ = side == 0 ? 1.0 : -1.0;
    MeshVertex* corner = base + 4 * side;
    SetVertex(corner[0], x0, q, normalZ);
    SetVertex(corner[1], x1, q, normalZ);
    SetVertex(corner[2], x1, r, normalZ);
    SetVertex(corner[3], x0, r, normalZ);
  }
}

// The two faces of a rectangle whose corners start at vertex `base`: the front one, then the
// back one, wound the other way. Both are shaded from their corners, which share one normal, so
// each is of one colour, of the side ramp: the rectangles stand apart from the region's flat
// colour.
void SetRectangleFaces(MeshFace* two, int base) {
  for (int side = 0; side < 2; ++side) {
    MeshFace& face = two[side];
    const int corners = base + 4 * side;
    face.kind = kShadedFace;
    face.sector = 0;
    face.corner0 = Index(corners);
    face.corner1 = Index(side == 0 ? corners + 1 : corners + 3);
    face.corner2 = Index(corners + 2);
    face.corner3 = Index(side == 0 ? corners + 3 : corners + 1);
    face.normal[0] = 0.0;
    face.normal[1] = 0.0;
    face.normal[2] = side == 0 ? 1.0 : -1.0;
  }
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
  // A named sum's rectangles, one per cylinder that has a height (an edge-on rectangle would
  // still fill a row of pixels), between the strips' vertices and the axis's right end.
  ApproximationPiece pieces[kMaxPieces];
  int rectangles = 0;
  if (DrawsRectangles()) {
    ApproximationPieces(viewSettings.approximation, viewSettings.cylinders, pieces);
    for (int i = 0; i < viewSettings.cylinders; ++i) {
      if (pieces[i].r0 > pieces[i].q0) {
        pieces[rectangles++] = pieces[i];
      }
    }
  }
  const int rectangleBase = first + 2 * strips + 2;

  ReplaceVertexArray(Index(rectangleBase + kRectangleVertices * rectangles + 1));
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / strips;
  double x = from;
  if (washers) {
    SetVertex(vertices[0], fit.ToPicture(x), 0.0, 1.0);
  }
  // A region below its line y = k lies below the axis of revolution, as the book draws it.
  const double side = RegionRadiusSide();
  for (int i = 0; i <= strips; ++i) {
    const double lower = washers ? side * InnerCurve(x) * fit.scale : 0.0;
    const double y = side * std::fabs(OuterCurve(x)) * fit.scale;
    SetVertex(vertices[first + 2 * i], fit.ToPicture(x), lower, 1.0);
    SetVertex(vertices[first + 2 * i + 1], fit.ToPicture(x), y, 1.0);
    x = x + dx;
  }
  // The right end of the axis, one step beyond the last strip; no face uses it, but it carries
  // the back side's normal for the renderer's flat colour.
  SetVertex(vertices[vertexCount - 1], fit.ToPicture(x), 0.0, -1.0);

  for (int i = 0; i < rectangles; ++i) {
    SetRectangleVertices(vertices + rectangleBase + kRectangleVertices * i, fit, pieces[i]);
  }

  // The rectangles are listed before the strips and again after them: the frame is painted in
  // the order of the array from either end, and the rectangles must lie over the region from
  // both sides.
  ReplaceFaceArray(Index(2 * strips + 4 * rectangles));
  MeshFace* next = faces;
  for (int i = 0; i < rectangles; ++i, next += 2) {
    SetRectangleFaces(next, rectangleBase + kRectangleVertices * i);
  }
  for (int i = 0; i < strips; ++i, next += 2) {
    SetFace(next[0], first, i, 1.0);
    SetFace(next[1], first, i, -1.0);
  }
  for (int i = 0; i < rectangles; ++i, next += 2) {
    SetRectangleFaces(next, rectangleBase + kRectangleVertices * i);
  }
}
