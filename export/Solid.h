// The solid the viewer approximates, as a closed triangle mesh: the side bands, the steps and the
// end caps of the drawn surface mesh, in the model's own coordinates, with every vertex the
// drawn mesh places twice at the same point (the rings that shrink onto the axis, the two rings
// of equal radius on either side of a vanishing step) welded into one and the faces that
// collapse with it dropped. Every edge is then shared by exactly two triangles and every
// triangle is wound counter-clockwise seen from outside, so its normal points out.
//
// Points count as the same when they are the same single-precision point, the precision of a
// binary STL: so that what is one point in the double mesh stays one in the file and two points
// of the file are never a pair the double mesh kept apart.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Mesh.h"
#include "settings/ViewSettings.h"

struct SolidMesh {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<std::int32_t, 3>> triangles;  // indices into points, outward winding
  int parts = 0;  // closed surfaces, one after the other in triangles; none when it is empty
  std::vector<std::size_t> partPoints;  // where each part's points begin in points
};

// How far from the axis a ring may lie and still be on it, as a fraction of the solid's largest
// extent.
constexpr double kOnAxisFraction = 1e-6;

// The closed solid over a surface mesh as GenerateVertices builds it: the two axis vertices
// first and last, between them rings of `sectors` vertices in order of increasing x; for a
// washer the outer wall's rings and then as many of the inner wall's.
SolidMesh ClosedSolidOfMesh(const MeshVertex* meshVertices, int meshVertexCount, int sectors,
                            bool washer = false);

// The closed solid over a surface mesh whose faces already close it, as the solid about the y
// axis is built (model/Generate.h): every face as drawn, welded, the collapsed ones dropped.
SolidMesh ClosedSolidOfFaces(const MeshVertex* meshVertices, int meshVertexCount,
                             const MeshFace* meshFaces, int meshFaceCount);

// The closed solid the viewer approximates for a state, whatever its draw mode (Graph mode has
// a surface too: the one its profile, approximation and counts give). The mesh is generated
// through the model for that state; the current mesh and settings are put back afterwards.
// For measures that compare the drawn solid with other volumes: no file is involved. Its
// points are in the problem's units, not the picture's.
SolidMesh ClosedSolid(const ViewSettings& state);

// The solid with every point on the axis where two walls of one part meet (a washer whose
// curves both reach the axis at one x, shells whose height falls to zero there) made two apexes,
// half a millionth of the solid's size apart along the axis (export/AxisFans.h), so that each
// part is a 2-manifold; the volume changes by as little.
SolidMesh WallsApart(const SolidMesh& solid);

// The solid with the points where its parts meet drawn apart: a file without indices (STL) tells
// points apart only by where they are, and parts meet only at an apex on the axis, so each
// part's copy of that apex moves into its own part along the axis, by a millionth of the solid's
// size (kOnAxisFraction). The volume changes by as little: far below anything a printer makes.
SolidMesh PartsApart(const SolidMesh& solid);

// The volume enclosed, by the divergence theorem: positive for an outward mesh.
double SignedVolume(const SolidMesh& solid);

// The Graph mode's own mesh: the area under the profile in the plane z = 0, one polygon per
// strip (a quadrilateral, or a triangle where the profile meets the axis), wound
// counter-clockwise seen from +z, the side its front faces show. `polygons` holds 3 or 4
// indices per entry, the fourth -1 for a triangle.
struct FlatMesh {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<std::int32_t, 4>> polygons;
};
FlatMesh GraphAreaOfMesh(const MeshVertex* meshVertices, int meshVertexCount,
                         const MeshFace* meshFaces, int meshFaceCount);
