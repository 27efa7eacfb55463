/*
 * Derives the frame's projection from its size and holds the current one, whose dimensions the
 * main band copies at each change.
 */
#include "render/Picture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "render/ScanConvert.h"

namespace {

PictureFrame currentPicture;

}  // namespace

bool IsPictureSize(int width, int height) {
  return width >= kMinPictureSide && width <= kMaxPictureSide && height >= kMinPictureSide &&
         height <= kMaxPictureSide;
}

PictureFrame MakePictureFrame(int width, int height) {
  assert(IsPictureSize(width, height) && "MakePictureFrame: size outside the renderer's range");
  PictureFrame frame;
  frame.width = width;
  frame.height = height;
  frame.scale = std::min(width / 4.0, height / 3.0);
  frame.originX = width / 2.0 / frame.scale;
  frame.originY = height / 2.0 / frame.scale;
  frame.unitStep = 1.0 / frame.scale;
  // At 48 x 48 the scale is 12, which rounds to 0, so max keeps lines one pixel wide; 800 x 600
  // gives 2.
  frame.lineWidth = std::max(1, static_cast<int>(std::lround(frame.scale / kThinLineScale)));
  return frame;
}

const PictureFrame& CurrentPicture() {
  return currentPicture;
}

void SetPictureSize(int width, int height) {
  currentPicture = MakePictureFrame(width, height);
  // Reads currentPicture, so it must follow the assignment.
  MatchMainBandToPicture();
}
