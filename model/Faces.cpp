#include <cstdint>

#include "model/CurrentRegion.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "settings/ViewSettings.h"

namespace {

constexpr std::uint8_t kSmooth = 0;
constexpr std::uint8_t kFlat = 1;

std::int16_t Index(int value) {
  return static_cast<std::int16_t>(value);
}

// One cap: the triangles between neighbouring vertices of the ring starting at `base` and the
// axis vertex `centre`, which is listed twice. Caps carry the fixed axis normal.
void FillCap(MeshFace* first, int base, int centre, int sectors, double normalX) {
  for (int k = 0; k < sectors; ++k) {
    MeshFace& face = first[k];
    face.kind = kFlat;
    face.sector = Index(k);
    face.corner0 = Index(base + k);
    face.corner1 = Index(base + (k + 1) % sectors);
    face.corner2 = Index(centre);
    face.corner3 = Index(centre);
    face.normal[0] = normalX;
    face.normal[1] = 0.0;
    face.normal[2] = 0.0;
  }
}

// The bands of one wall, from the ring at `base` on: per cylinder its side band, then for stepped
// approximations the flat annulus to the next cylinder. The last cylinder meets the end instead
// of a step. An inner wall lists each face's corners the other way round, so that its normals
// point out of the solid, toward the axis.
MeshFace* FillBands(MeshFace* next, int base, int cylinders, int sectors, bool frustums,
                    bool inner) {
  const int passes = frustums ? 1 : 2;
  for (int i = 0; i < cylinders; ++i) {
    for (int p = 0; p < passes; ++p) {
      if (!(p == 1 && i == cylinders - 1)) {
        for (int k = 0; k < sectors; ++k) {
          MeshFace& face = *next++;
          const int first = inner ? (k + 1) % sectors : k;
          const int second = inner ? k : (k + 1) % sectors;
          face.kind = p == 0 ? kSmooth : kFlat;
          face.sector = Index(k);
          face.corner0 = Index(base + first);
          face.corner1 = Index(base + second);
          face.corner2 = Index(face.corner1 + sectors);
          face.corner3 = Index(face.corner0 + sectors);
          FaceNormal(face.corner3, face.corner2, face.corner1, face.corner0, face.normal);
        }
      }
      base += sectors;
    }
  }
  return next;
}

// A washer's end: the annulus between the outer ring at `outer` and the inner ring at `inner`,
// flat, with the fixed axis normal.
void FillAnnulus(MeshFace* first, int outer, int inner, int sectors, double normalX) {
  for (int k = 0; k < sectors; ++k) {
    MeshFace& face = first[k];
    const int next = (k + 1) % sectors;
    face.kind = kFlat;
    face.sector = Index(k);
    face.corner0 = Index(outer + k);
    face.corner1 = Index(outer + next);
    face.corner2 = Index(inner + next);
    face.corner3 = Index(inner + k);
    face.normal[0] = normalX;
    face.normal[1] = 0.0;
    face.normal[2] = 0.0;
  }
}

// A washer: its two annular ends first and last, and between them the outer wall, the inner wall
// and the outer wall once more. The frame is painted in the order of the array, from whichever
// end lies farther, and the inner wall shows only through the openings, so it must be painted
// before the outer wall from both ends: the second copy of the outer wall is what covers it where
// the outer wall lies in front.
void GenerateWasherFaces(int cylinders, int sectors, bool frustums) {
  const int bands = (frustums ? cylinders : 2 * cylinders - 1) * sectors;
  ReplaceFaceArray(Index(2 * sectors + 3 * bands));
  const int wallVertices = (vertexCount - 2) / 2;
  const int outerBase = 1;
  const int innerBase = 1 + wallVertices;
  const int lastRing = wallVertices - sectors;
  FillAnnulus(faces, outerBase, innerBase, sectors, -1.0);
  MeshFace* next = faces + sectors;
  next = FillBands(next, outerBase, cylinders, sectors, frustums, false);
  next = FillBands(next, innerBase, cylinders, sectors, frustums, true);
  FillBands(next, outerBase, cylinders, sectors, frustums, false);
  FillAnnulus(faces + faceCount - sectors, outerBase + lastRing, innerBase + lastRing, sectors,
              1.0);
}

}  // namespace

void GenerateFaces() {
  const int cylinders = viewSettings.cylinders;
  const int sectors = MeshSectors();
  const bool frustums = IsSloped(viewSettings.approximation);
  if (HasInnerCurve()) {
    GenerateWasherFaces(cylinders, sectors, frustums);
    return;
  }

  const int count = frustums ? (cylinders + 2) * sectors : (2 * cylinders + 1) * sectors;
  ReplaceFaceArray(Index(count));

  FillCap(faces, 1, 0, sectors, -1.0);
  FillCap(faces + faceCount - sectors, vertexCount - sectors - 1, vertexCount - 1, sectors, 1.0);
  FillBands(faces + sectors, 1, cylinders, sectors, frustums, false);
}

void FaceNormal(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, double out[3]) {
  const double* p = vertices[a].pos;
  const double* q = vertices[b].pos;
  const double* r = vertices[c].pos;
  // Where the first two corners coincide (a ring of radius 0), the fourth spans the face
  // instead. Exact comparison: 0 and -0 count as equal.
  if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) {
    p = vertices[d].pos;
  }
  const double u[3] = {r[0] - q[0], r[1] - q[1], r[2] - q[2]};
  const double v[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  out[0] = v[1] * u[2] - v[2] * u[1];
  out[1] = v[2] * u[0] - v[0] * u[2];
  out[2] = v[0] * u[1] - v[1] * u[0];
}
