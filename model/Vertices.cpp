#include <cassert>
#include <cmath>
#include <cstdint>

#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "model/Pieces.h"
#include "model/Profiles.h"
#include "model/Tables.h"
#include "settings/ViewSettings.h"

namespace {

// Offset of the forward difference that gives the profile's slope at a ring.
constexpr double kSlopeStep = 0.01;

// Fills one ring of `sectors` vertices at x on radius r, starting at record `next`.
// The cosines and sines of the sector angles are the same for every ring, so the caller
// computes them once; the slope depends only on x and is likewise taken once per ring.
void FillRing(MeshVertex* next, double x, double r, int sectors, const double* cosA,
              const double* sinA) {
  const double xs = x + kSlopeStep;
  const double m = (Profile(xs) - Profile(x)) * 100.0;
  const double length = std::sqrt(m * m + 1);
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

}  // namespace

void GenerateVertices() {
  if (viewSettings.drawMode == kGraphMode) {
    GenerateGraphMesh();
    return;
  }

  const int cylinders = viewSettings.cylinders;
  const int sectors = viewSettings.sectors;
  const bool frustums = viewSettings.approximation == kFrustumsApproximation;
  assert(cylinders >= kCylindersMin && cylinders <= kCylindersMax &&
         "GenerateVertices needs 1..99 cylinders");
  assert(sectors >= kSectorsMin && sectors <= kSectorsMax && "GenerateVertices needs 3..99 sectors");

  const int rings = frustums ? cylinders + 1 : 2 * cylinders;
  ReplaceVertexArray(static_cast<std::int16_t>(rings * sectors + 2));

  const double dx = 2.0 / cylinders;
  const double dA = kFullTurn / sectors;

  // Sector 0 lies on +y and the angle grows toward +z. The angle is accumulated by repeated
  // addition, the same sequence for every ring.
  double cosA[kSectorsMax];
  double sinA[kSectorsMax];
  double angle = 0.0;
  for (int k = 0; k < sectors; ++k) {
    cosA[k] = std::cos(angle);
    sinA[k] = std::sin(angle);
    angle = angle + dA;
  }

  vertices[0].pos[0] = -1.0;
  vertices[0].normal[0] = -1.0;
  MeshVertex& right = vertices[vertexCount - 1];
  // Computed directly rather than accumulated: 1.0 for most counts, 0.9999999999999998 for
  // 49 and 98 cylinders, and in general not the x of the last ring.
  right.pos[0] = cylinders * dx - 1.0;
  right.normal[0] = 1.0;

  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(viewSettings.approximation, cylinders, pieces);

  // "Frustums" puts one ring at the start of every piece and one at the end of the last;
  // the cylinders of the others each get a ring at both ends, the right one at the same x as
  // the left ring of the next cylinder.
  MeshVertex* next = vertices + 1;
  for (int i = 0; i < cylinders; ++i) {
    const ApproximationPiece& piece = pieces[i];
    FillRing(next, piece.x0, piece.r0, sectors, cosA, sinA);
    next += sectors;
    if (!frustums || i == cylinders - 1) {
      FillRing(next, piece.x1, piece.r1, sectors, cosA, sinA);
      next += sectors;
    }
  }

  GenerateFaces();
}
