// The cut-away view: the quarter of the solid that faces the viewer taken out as a frame is drawn,
// so that a washer's hole and the nesting of shells show, and the cut closed by faces of its own.
//
// The cut is made in the renderer, frame by frame, never in the viewer's mesh: the solid that is
// exported and measured stays whole whatever the view. The wedge follows the view: it is the
// quarter turn about the axis of revolution centred on the direction of the viewer, so that the
// solid is always seen opened toward the front, whichever way it is turned (seen along its axis,
// toward the top of the picture). Its two planes cut through the faces they cross, so the wedge
// is a quarter at every number of sectors.
//
// Every surface of the solid outside the wedge lies behind the wedge's planes as seen from the
// viewer (a ray leaves the wedge once and never enters it again), so the faces that close the
// cut are drawn over the rest of the frame, each plane in its own shade of the cut faces' ramp.
#pragma once

#include <optional>

#include "model/ScopedState.h"
#include "render/ScanConvert.h"

// Whether frames are drawn cut away now: the view choice is on, in Solid or Wireframe mode.
bool CutAwayShown();

// For the length of one frame, the solid with the wedge taken out stands in for the viewer's
// mesh (a ScopedState): the faces of the whole mesh outside the wedge, those that cross a plane
// cut at it. About the x axis they are listed so that the renderer's order from either end draws
// each slice's inner wall before its outer one. Without CutAwayShown it changes nothing.
class CutAwayFrame {
 public:
  CutAwayFrame();
  ~CutAwayFrame();
  CutAwayFrame(const CutAwayFrame&) = delete;
  CutAwayFrame& operator=(const CutAwayFrame&) = delete;

 private:
  std::optional<ScopedState> scope_;
};

// The faces that close the cut, over everything drawn before them, in the rows of one band:
// nothing outside a CutAwayFrame. The mesh must be transformed.
void DrawCutFacesInBand(FillBand& band);
