#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "model/CurrentRegion.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/MeshAllocation.h"
#include "model/RoundedTrig.h"
#include "model/Shells.h"
#include "model/Tables.h"
#include "settings/ViewSettings.h"

// The solid about the y axis is built with its axis of revolution along model x, as every solid
// is, so that model x is the region's height and the radius |x| lies in the y-z plane; the
// renderer stands that axis upright (render/Rotation.h). The solid is the revolution of closed
// profiles in the (radius, height) half-plane, every profile point a ring of vertices and every
// profile edge a band of faces.

namespace {

constexpr std::uint8_t kSmooth = 0;
constexpr std::uint8_t kFlat = 1;

std::int16_t Index(int value) {
  return static_cast<std::int16_t>(value);
}

struct ProfilePoint {
  double r;
  double h;
};

// The closed profiles of the solid. Stepped shells of no height leave the base bare, so that
// the shells either side of them are separate solids, each with a profile of its own: 3 points
// per shell and 1 more per solid, and between two solids a bare shell, so at most 3 x 99 + 1.
constexpr int kMaxProfilePoints = 3 * kMaxPieces + 1;

struct Profile {
  ProfilePoint points[kMaxProfilePoints];
  int loopStart[kMaxPieces + 1];  // loop l is points[loopStart[l] .. loopStart[l + 1] - 1]
  int loops = 0;
};

// One profile counter-clockwise (radius to the right, height up), from the inner end of the
// bottom: the bottom outward, the outer wall up, the top inward, the inner wall down, over
// shells[first .. last]. Stepped shells stand on the base, and between two of them the top steps
// at their common radius; the edges of the top are then alternately level and upright.
void AddLoop(const Shell* shells, int first, int last, bool frustums, Profile* profile) {
  int n = profile->loopStart[profile->loops];
  ProfilePoint* points = profile->points;
  if (frustums) {
    for (int j = first; j <= last; ++j) {
      points[n++] = {shells[j].r0, shells[j].bottom0};
    }
    points[n++] = {shells[last].r1, shells[last].bottom1};
    points[n++] = {shells[last].r1, shells[last].top1};
    for (int j = last; j >= first; --j) {
      points[n++] = {shells[j].r0, shells[j].top0};
    }
  } else {
    // The base in one piece under each shell, so that no face of the base reaches far beyond the
    // shell it carries, for the order by depth.
    points[n++] = {shells[first].r0, 0.0};
    for (int j = first; j <= last; ++j) {
      points[n++] = {shells[j].r1, 0.0};
    }
    for (int j = last; j >= first; --j) {
      points[n++] = {shells[j].r1, shells[j].top1};
      points[n++] = {shells[j].r0, shells[j].top0};
    }
  }
  profile->loopStart[++profile->loops] = n;
}

void BuildProfile(const Shell* shells, int shown, bool frustums, Profile* profile) {
  profile->loops = 0;
  profile->loopStart[0] = 0;
  if (!frustums) {
    for (int j = 0; j < shown;) {
      if (!(shells[j].top0 > 0.0)) {
        ++j;
        continue;
      }
      int last = j;
      while (last + 1 < shown && shells[last + 1].top0 > 0.0) {
        ++last;
      }
      AddLoop(shells, j, last, false, profile);
      j = last + 1;
    }
  }
  // Sloped shells meet the base at most in a point; and shells all without height still get
  // their flat outline, so that the mesh is never empty.
  if (profile->loops == 0) {
    AddLoop(shells, 0, shown - 1, frustums, profile);
  }
}

// The outward unit normal (radius, height) of the profile edge from p to q; 0 for an edge of no
// length.
ProfilePoint EdgeNormal(const ProfilePoint& p, const ProfilePoint& q) {
  const double dr = q.r - p.r;
  const double dh = q.h - p.h;
  const double length = std::sqrt(dr * dr + dh * dh);
  if (!(length > 0.0)) {
    return {0.0, 0.0};
  }
  return {dh / length, -dr / length};
}

bool IsLevel(const ProfilePoint& p, const ProfilePoint& q) {
  return p.h == q.h;
}

void SetAxisVertex(MeshVertex& vertex, double x, double normalX) {
  vertex = MeshVertex{};
  vertex.pos[0] = x;
  vertex.normal[0] = normalX;
}

// The normal of the ring at point p of a loop of n profile points: that of its sloped or upright
// edges, which are shaded smoothly; the level ones are drawn in the flat colour and need
// none.
ProfilePoint RingNormal(const ProfilePoint* loop, int n, int p) {
  const ProfilePoint& here = loop[p];
  const ProfilePoint& before = loop[(p + n - 1) % n];
  const ProfilePoint& after = loop[(p + 1) % n];
  ProfilePoint sum{0.0, 0.0};
  if (!IsLevel(before, here)) {
    const ProfilePoint e = EdgeNormal(before, here);
    sum = {sum.r + e.r, sum.h + e.h};
  }
  if (!IsLevel(here, after)) {
    const ProfilePoint e = EdgeNormal(here, after);
    sum = {sum.r + e.r, sum.h + e.h};
  }
  const double length = std::sqrt(sum.r * sum.r + sum.h * sum.h);
  return length > 0.0 ? ProfilePoint{sum.r / length, sum.h / length} : sum;
}

void GenerateShellSolid(const Shell* shells, int shown) {
  const int sectors = viewSettings.sectors;
  const bool frustums = IsSloped(viewSettings.approximation);
  static Profile profile;
  BuildProfile(shells, shown, frustums, &profile);
  const int total = profile.loopStart[profile.loops];

  ReplaceVertexArray(Index(total * sectors + 2));
  ReplaceFaceArray(Index(total * sectors));

  // The rings' angles and the faces' middle angles, rounded alike by every C library.
  double cosA[kSectorsMax + 1];
  double sinA[kSectorsMax + 1];
  double cosMiddle[kSectorsMax];
  double sinMiddle[kSectorsMax];
  const double dA = kFullTurn / sectors;
  const double halfStep = dA / 2.0;
  double angle = 0.0;
  for (int k = 0; k <= sectors; ++k) {
    cosA[k] = Rounded(Trig::Cos, angle);
    sinA[k] = Rounded(Trig::Sin, angle);
    angle = angle + dA;
    if (k < sectors) {
      const double middle = k * dA + halfStep;
      cosMiddle[k] = Rounded(Trig::Cos, middle);
      sinMiddle[k] = Rounded(Trig::Sin, middle);
    }
  }

  const PictureFit fit = CurrentPictureFit();
  double lowest = profile.points[0].h;
  double highest = profile.points[0].h;
  for (int p = 0; p < total; ++p) {
    lowest = std::min(lowest, profile.points[p].h);
    highest = std::max(highest, profile.points[p].h);
  }
  SetAxisVertex(vertices[0], fit.ToPicture(lowest), -1.0);
  SetAxisVertex(vertices[vertexCount - 1], fit.ToPicture(highest), 1.0);

  // faces[0] is a face of the first loop's bottom, whose ring runs outward from its inner end,
  // so that the renderer takes the flat colour from the end that faces the viewer.
  for (int l = 0; l < profile.loops; ++l) {
    const int start = profile.loopStart[l];
    const int n = profile.loopStart[l + 1] - start;
    const ProfilePoint* loop = profile.points + start;
    for (int p = 0; p < n; ++p) {
      const ProfilePoint normal = RingNormal(loop, n, p);
      MeshVertex* ring = vertices + 1 + (start + p) * sectors;
      for (int k = 0; k < sectors; ++k) {
        MeshVertex& vertex = ring[k];
        vertex.pos[0] = fit.ToPicture(loop[p].h);
        vertex.pos[1] = loop[p].r * fit.scale * cosA[k];
        vertex.pos[2] = loop[p].r * fit.scale * sinA[k];
        vertex.normal[0] = normal.h;
        vertex.normal[1] = normal.r * cosA[k];
        vertex.normal[2] = normal.r * sinA[k];
      }
    }
    for (int p = 0; p < n; ++p) {
      const ProfilePoint& here = loop[p];
      const ProfilePoint& after = loop[(p + 1) % n];
      const ProfilePoint normal = EdgeNormal(here, after);
      const int base = 1 + (start + p) * sectors;
      const int nextBase = 1 + (start + (p + 1) % n) * sectors;
      for (int k = 0; k < sectors; ++k) {
        MeshFace& face = faces[(start + p) * sectors + k];
        const int nextK = (k + 1) % sectors;
        face.kind = IsLevel(here, after) ? kFlat : kSmooth;
        face.sector = Index(k);
        face.corner0 = Index(base + k);
        face.corner1 = Index(base + nextK);
        face.corner2 = Index(nextBase + nextK);
        face.corner3 = Index(nextBase + k);
        face.normal[0] = normal.h;
        face.normal[1] = normal.r * cosMiddle[k];
        face.normal[2] = normal.r * sinMiddle[k];
      }
    }
  }
}

void SetFlatVertex(MeshVertex& vertex, const PictureFit& fit, double x, double h) {
  vertex = MeshVertex{};
  vertex.pos[0] = fit.ToPicture(h);
  vertex.pos[1] = x * fit.scale;
  vertex.normal[2] = -1.0;
}

// One flat quad of the Graph mode, front and back, over x0..x1 from height low to high, its
// corners from `first` on.
void SetFlatQuad(MeshFace* face, int first) {
  for (int side = 0; side < 2; ++side) {
    MeshFace& f = face[side];
    f.kind = kFlat;
    f.sector = 0;
    f.corner0 = Index(first);
    f.corner1 = Index(first + 2);
    f.corner2 = Index(first + 3);
    f.corner3 = Index(first + 1);
    f.normal[0] = 0.0;
    f.normal[1] = 0.0;
    // The upright view turns model z away from the viewer, so the front faces -z.
    f.normal[2] = side == 0 ? -1.0 : 1.0;
  }
}

// One bar of a named sum in the Graph mode over x0..x1 up to `top`, its eight corners from
// `first` on: the front four, then the back four, each (x0, 0), (x0, top), (x1, 0), (x1, top).
// The front and the back have corners of their own, each side's normal on them, so that the bar
// is shaded in one colour of the side ramp and stands apart from the region's flat colour.
void SetBarVertices(MeshVertex* corner, const PictureFit& fit, const Shell& shell) {
  for (int side = 0; side < 2; ++side) {
    MeshVertex* four = corner + 4 * side;
    SetFlatVertex(four[0], fit, shell.x0, 0.0);
    SetFlatVertex(four[1], fit, shell.x0, shell.top0);
    SetFlatVertex(four[2], fit, shell.x1, 0.0);
    SetFlatVertex(four[3], fit, shell.x1, shell.top0);
    for (int k = 0; k < 4; ++k) {
      four[k].normal[2] = side == 0 ? -1.0 : 1.0;
    }
  }
}

void SetBarFaces(MeshFace* two, int first) {
  for (int side = 0; side < 2; ++side) {
    MeshFace& f = two[side];
    const int corners = first + 4 * side;
    f.kind = kSmooth;
    f.sector = 0;
    f.corner0 = Index(corners);
    f.corner1 = Index(side == 0 ? corners + 2 : corners + 1);
    f.corner2 = Index(corners + 3);
    f.corner3 = Index(side == 0 ? corners + 1 : corners + 2);
    f.normal[0] = 0.0;
    f.normal[1] = 0.0;
    f.normal[2] = side == 0 ? -1.0 : 1.0;
  }
}

// The Graph mode: the flat region beside the upright axis, in the plane of the picture; with one
// of the named sums the sum's bars standing on the x axis over it, the profiles of the shells,
// with the region's curve showing where it rises above them.
void GenerateShellGraph(const Shell* shells, int shown) {
  const PictureFit fit = CurrentPictureFit();
  const int bars = IsSum(viewSettings.approximation) ? shown : 0;
  constexpr int kStrips = 100;
  constexpr int kRegionCorners = 2 * kStrips + 2;
  constexpr int kBarCorners = 8;
  ReplaceVertexArray(Index(1 + kRegionCorners + kBarCorners * bars + 1));
  ReplaceFaceArray(Index(2 * kStrips + 4 * bars));

  double highest = 0.0;
  MeshVertex* corner = vertices + 1;
  const bool inner = HasInnerCurve();
  const double from = RegionFrom();
  const double dx = (RegionTo() - from) / kStrips;
  double x = from;
  for (int i = 0; i <= kStrips; ++i) {
    const double low = inner ? InnerCurve(x) : 0.0;
    const double high = std::fabs(OuterCurve(x));
    SetFlatVertex(corner[2 * i], fit, x, low);
    SetFlatVertex(corner[2 * i + 1], fit, x, high);
    highest = std::max(highest, high);
    x = x + dx;
  }
  const int barBase = 1 + kRegionCorners;
  for (int j = 0; j < bars; ++j) {
    SetBarVertices(vertices + barBase + kBarCorners * j, fit, shells[j]);
    highest = std::max(highest, shells[j].top0);
  }
  // The bars are listed before the region's quads and again after them: the frame is painted in
  // the order of the array from either end, and the bars must lie over the region from both
  // sides.
  MeshFace* next = faces;
  for (int j = 0; j < bars; ++j, next += 2) {
    SetBarFaces(next, barBase + kBarCorners * j);
  }
  for (int i = 0; i < kStrips; ++i, next += 2) {
    SetFlatQuad(next, 1 + 2 * i);
  }
  for (int j = 0; j < bars; ++j, next += 2) {
    SetBarFaces(next, barBase + kBarCorners * j);
  }
  SetAxisVertex(vertices[0], fit.ToPicture(0.0), 0.0);
  vertices[0].normal[2] = -1.0;
  SetAxisVertex(vertices[vertexCount - 1], fit.ToPicture(highest), 0.0);
  vertices[vertexCount - 1].normal[2] = 1.0;
}

}  // namespace

void GenerateShellMesh() {
  const ShellCounts shells = CurrentShellCounts();
  assert(shells.count >= kCylindersMin && shells.count <= kCylindersMax &&
         "GenerateShellMesh needs 1..99 shells");
  assert(viewSettings.sectors >= kSectorsMin && viewSettings.sectors <= kSectorsMax &&
         "GenerateShellMesh needs 3..99 sectors");
  Shell all[kMaxPieces];
  ApproximationShells(viewSettings.approximation, shells.count, all);
  if (viewSettings.drawMode == kGraphMode) {
    GenerateShellGraph(all, shells.shown);
  } else {
    GenerateShellSolid(all, shells.shown);
  }
}
