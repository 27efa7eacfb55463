#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/CurrentRegion.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "model/Pieces.h"
#include "model/Tables.h"
#include "settings/ViewSettings.h"
#include "model/RoundedTrig.h"

namespace {

// Offset of the forward difference that gives the profile's slope at a ring.
constexpr double kSlopeStep = 0.01;

// One wall of the solid in the picture: the outer one, whose normals point away from the axis,
// or the inner wall of a washer, whose normals point toward it.
struct Wall {
  double (*curve)(const PictureFit& fit, double x);
  double outward;  // 1 for the outer wall, -1 for the inner one
};

constexpr Wall kOuterWall{PictureOuter, 1.0};
constexpr Wall kInnerWall{PictureInner, -1.0};

// Fills one ring of `sectors` vertices at picture x on picture radius r, starting at record
// `next`. The cosines and sines of the sector angles are the same for every ring, so the caller
// computes them once; the slope depends only on x and is likewise taken once per ring.
void FillRing(MeshVertex* next, const PictureFit& fit, const Wall& wall, double x, double r,
              int sectors, const double* cosA, const double* sinA) {
  const double xs = x + kSlopeStep;
  const double m = (wall.curve(fit, xs) - wall.curve(fit, x)) * 100.0;
  const double length = std::sqrt(m * m + 1) * wall.outward;
  for (int k = 0; k < sectors; ++k) {
    const double c = cosA[k];
    const double s = sinA[k];
    MeshVertex& vertex = next[k];
    vertex.pos[0] = x;
    vertex.pos[1] = r * c;
    vertex.pos[2] = r * s;
    vertex.normal[0] = -m / length;
    vertex.normal[1] = c / length;
    vertex.normal[2] = s / length;
  }
}

// The rings of one wall, in the order the faces join them: "Frustums" puts one ring at the start
// of every piece and one at the end of the last; the cylinders of the others each get a ring at
// both ends, the right one at the same x as the left ring of the next cylinder.
MeshVertex* FillWall(MeshVertex* next, const PictureFit& fit, const Wall& wall,
                     const ApproximationPiece* pieces, int cylinders, bool frustums, int sectors,
                     const double* cosA, const double* sinA) {
  const bool inner = wall.outward < 0.0;
  for (int i = 0; i < cylinders; ++i) {
    const ApproximationPiece& piece = pieces[i];
    FillRing(next, fit, wall, fit.ToPicture(piece.x0), (inner ? piece.q0 : piece.r0) * fit.scale,
             sectors, cosA, sinA);
    next += sectors;
    if (!frustums || i == cylinders - 1) {
      FillRing(next, fit, wall, fit.ToPicture(piece.x1),
               (inner ? piece.q1 : piece.r1) * fit.scale, sectors, cosA, sinA);
      next += sectors;
    }
  }
  return next;
}

}  // namespace

void GenerateVertices() {
  if (RegionAxis() == RevolutionAxis::kY) {
    GenerateShellMesh();
    return;
  }
  if (viewSettings.drawMode == kGraphMode) {
    GenerateGraphMesh();
    return;
  }

  const int cylinders = viewSettings.cylinders;
  const int sectors = MeshSectors();
  const bool frustums = IsSloped(viewSettings.approximation);
  const bool washers = HasInnerCurve();
  assert(cylinders >= kCylindersMin && cylinders <= kCylindersMax &&
         "GenerateVertices needs 1..99 cylinders");
  assert(sectors >= kSectorsMin && sectors <= kSectorsMax && "GenerateVertices needs 3..99 sectors");

  const int rings = frustums ? cylinders + 1 : 2 * cylinders;
  ReplaceVertexArray(static_cast<std::int16_t>((washers ? 2 : 1) * rings * sectors + 2));

  const double dA = kFullTurn / sectors;

  // Sector 0 lies on +y and the angle grows toward +z. The angle is accumulated by repeated
  // addition, the same sequence for every ring.
  double cosA[kSectorsMax];
  double sinA[kSectorsMax];
  double angle = 0.0;
  for (int k = 0; k < sectors; ++k) {
    cosA[k] = Rounded(Trig::Cos, angle);
    sinA[k] = Rounded(Trig::Sin, angle);
    angle = angle + dA;
  }

  const PictureFit fit = CurrentPictureFit();
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / cylinders;
  vertices[0].pos[0] = fit.ToPicture(from);
  vertices[0].normal[0] = -1.0;
  MeshVertex& right = vertices[vertexCount - 1];
  // Computed directly rather than accumulated: on [-1, 1] 1.0 for most counts,
  // 0.9999999999999998 for 49 and 98 cylinders, and in general not the x of the last ring.
  right.pos[0] = fit.ToPicture(cylinders * dx + from);
  right.normal[0] = 1.0;

  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(viewSettings.approximation, cylinders, pieces);

  // A washer's inner wall follows its outer one, ring for ring.
  MeshVertex* next = FillWall(vertices + 1, fit, kOuterWall, pieces, cylinders, frustums, sectors,
                              cosA, sinA);
  if (washers) {
    FillWall(next, fit, kInnerWall, pieces, cylinders, frustums, sectors, cosA, sinA);
  }

  GenerateFaces();
}

int SolidSectors(std::int16_t approximation, int cylinders, int sectors) {
  // Shells about the y axis are a mesh of their own (model/Shells.h), not capped here.
  if (!HasInnerCurve() || RegionAxis() == RevolutionAxis::kY) {
    return sectors;
  }
  // A washer has two walls, and its outer faces are listed twice (model/Faces.cpp), so at many
  // cylinders and sectors its records would pass the 16-bit counts; it is drawn with as many
  // sectors as they hold.
  const bool frustums = IsSloped(approximation);
  const int rings = frustums ? cylinders + 1 : 2 * cylinders;
  const int bands = frustums ? cylinders : 2 * cylinders - 1;
  const int limit = std::numeric_limits<std::int16_t>::max();
  return std::min({sectors, (limit - 2) / (2 * rings), limit / (2 + 3 * bands)});
}

int MeshSectors() {
  if (viewSettings.drawMode == kGraphMode) {
    return viewSettings.sectors;
  }
  return SolidSectors(viewSettings.approximation, viewSettings.cylinders, viewSettings.sectors);
}
