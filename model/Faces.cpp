#include <cstdint>

#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "settings/ViewSettings.h"

namespace {

constexpr std::int16_t kFrustums = 0;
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

}  // namespace

void GenerateFaces() {
  const int cylinders = viewSettings.cylinders;
  const int sectors = viewSettings.sectors;
  const bool frustums = viewSettings.approximation == kFrustums;

  const int count = frustums ? (cylinders + 2) * sectors : (2 * cylinders + 1) * sectors;
  ReplaceFaceArray(Index(count));

  FillCap(faces, 1, 0, sectors, -1.0);
  FillCap(faces + faceCount - sectors, vertexCount - sectors - 1, vertexCount - 1, sectors, 1.0);

  // Each pass joins the ring at `base` to the next one: the side band of a cylinder, then for
  // stepped approximations the flat annulus to the next cylinder. The last cylinder meets the
  // right cap instead of a step, but its pass still moves the base on.
  const int passes = frustums ? 1 : 2;
  MeshFace* next = faces + sectors;
  int base = 1;
  for (int i = 0; i < cylinders; ++i) {
    for (int p = 0; p < passes; ++p) {
      if (!(p == 1 && i == cylinders - 1)) {
        for (int k = 0; k < sectors; ++k) {
          MeshFace& face = *next++;
          face.kind = p == 0 ? kSmooth : kFlat;
          face.sector = Index(k);
          face.corner0 = Index(base + k);
          face.corner1 = Index(base + (k + 1) % sectors);
          face.corner2 = Index(face.corner1 + sectors);
          face.corner3 = Index(face.corner0 + sectors);
          FaceNormal(face.corner3, face.corner2, face.corner1, face.corner0, face.normal);
        }
      }
      base += sectors;
    }
  }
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
