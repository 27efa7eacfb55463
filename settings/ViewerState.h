// What the viewer knows of its buffers, its zoom and a drag: plain data, read by the renderer and
// the exports (the main VB) and written by the viewer as VBs come and go. The window handles are
// the viewer's own (frame/ViewerWindows.h).
#pragma once

#include <cstdint>

struct ViewerState {
  std::int32_t mainVB = 0;          // VB of the main window's picture (app/MainPicture.h)
  std::int32_t paletteVB = 0;       // VB of the 256 x 60 palette window
  // Whether mainVB and paletteVB hold an index that New returned for a VB still in use. A New
  // that fails at start-up leaves its flag at 0, and the viewer then skips every use of that VB
  // instead of passing an error code on as an index.
  std::int32_t mainVBInUse = 0;
  std::int32_t paletteVBInUse = 0;
  std::int32_t dragging = 0;  // 1 while the left button drags the view, 2 the typical piece
  // The drag anchor and every mouse position of a drag are in pixels of the picture at its
  // start size, 400 x 300, whatever size it is shown at.
  std::int16_t dragAnchorX = 0;                  // column at button-down
  std::int16_t dragAnchorY = 0;                  // row at button-down
  std::int16_t dragAnchorAngles[3] = {0, 0, 0};  // rotX, rotY, rotZ at button-down
  // The zoom (1..4) whose size the main window was last given, by View > Zoom or the command
  // line: its client area is 400 x 300 times the zoom (or the largest that fits the screen);
  // 0 once a person has given the window another size.
  std::int32_t zoom = 1;
  // The picture's size the main window opens at (`lathora --size W H`), read when the window is
  // made so that its first frame is already of that size; 0 x 0 for the zoom's size.
  std::int32_t startPictureWidth = 0;
  std::int32_t startPictureHeight = 0;
  // 0 while the picture is drawn at the size it is shown (sharp); 1 while it is the 400 x 300
  // frame with each pixel shown as a block (View > Enlarged Pixels).
  std::int32_t enlargedPixels = 0;
  // 1 while the caption (the state and its volume in a line of text) is shown under the picture,
  // in the window and in every picture and animation saved; 0 at start. In the window it lives
  // in a VB of its own, captionVB, while captionVBInUse is 1.
  std::int32_t caption = 0;
  std::int32_t captionVB = 0;
  std::int32_t captionVBInUse = 0;
};

extern ViewerState viewerState;
