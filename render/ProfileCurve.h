// The profile y = f(x) of the selected profile as a polyline over the unrotated view.
#pragma once

// Draws into the active VB, in palette index 207, one segment per screen column from x = -1 to
// x = 1 (200 segments joining neighbouring columns). Segments are drawn with Line, which leaves
// out each segment's end point, so the last column's pixel is not written.
void DrawProfileCurve();
