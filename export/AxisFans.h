// A point on the axis where two cones of one part meet: the outer and the inner wall of a washer
// that both close onto the axis at the same x (y = x over y = x^2 at 0), or the flat base of
// shells and their sloped top where the height falls to zero at the axis. Each wall is a fan of
// triangles round the point, and a point whose triangles make two fans is where the surface is
// pinched: no 2-manifold, and a slicer finds the part standing on a point. Seen in the plane
// through the axis, the part's section has there a wedge between the two walls; the wall nearer
// the axis on the side the wedge opens to gets an apex of its own, moved along the axis into the
// wedge, so that the part keeps a sliver of solid between its two apexes instead of a pinch.
#pragma once

#include "export/Solid.h"

// Gives every fan but one of each pinched point on the axis (y = z = 0) its own apex, moved by
// `shift` along the axis into the wedge between the walls, as the comment above says. The new
// apexes are added at the end of points, so the caller lays the parts out again; false, with the
// solid untouched, when no point is pinched. The winding must be outward.
bool SeparateAxisFans(SolidMesh* solid, double shift);
