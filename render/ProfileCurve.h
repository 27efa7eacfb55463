// The profile y = f(x) of the selected profile as a polyline over the unrotated view.
#pragma once

#include <vector>

#include "render/Picture.h"
#include "render/ScanConvert.h"

struct CurveSegment {
  int x1, y1, x2, y2;
};

// One segment per column of the picture from x = -1 to x = 1, joining neighbouring columns (200
// segments at the start size), each column's row that of the signed profile value at its left
// edge, into *segments (emptied first, its storage kept from frame to frame). Computed once per
// frame, so that bands drawn at the same time only read it.
void FindProfileCurve(const PictureFrame& picture, std::vector<CurveSegment>* segments);

// Draws the segments in palette index 207 in the band's rows. Each segment leaves out its end
// point, as Line does, so the last column's pixel is not written.
void DrawProfileCurveInBand(FillBand& band, const std::vector<CurveSegment>& segments);

// The curve of the current picture, drawn whole into the active VB.
void DrawProfileCurve();
