/*
 * Works on the strip as bytes of palette indices: one function blanks it, the other overwrites
 * only covered pixels with ink, so the blanking has to come first.
 */
#include "drawing/CaptionLayout.h"

#include <cstring>

#include "drawing/CaptionStrip.h"
#include "settings/ViewSettings.h"

namespace drawing {

int CaptionRows(int width) {
  constexpr int kRowsPerWidth = 20;
  // The division rounds down: widths 400 and 419 both give 20 rows, and a width below 20 gives
  // none.
  return width / kRowsPerWidth;
}

void ClearCaptionStrip(int width, std::uint8_t* pixels, int stride) {
  for (int row = 0; row < CaptionRows(width); ++row) {
    // Only `width` bytes of a row are written; those up to the stride stay as they were.
    std::memset(pixels + static_cast<std::ptrdiff_t>(row) * stride, backgroundColour,
                static_cast<std::size_t>(width));
  }
}

void InkWhereCovered(const unsigned char* coverage, std::ptrdiff_t coverageStride,
                     unsigned char least, int width, std::uint8_t* pixels, int stride) {
  for (int row = 0; row < CaptionRows(width); ++row) {
    for (int column = 0; column < width; ++column) {
      if (coverage[row * coverageStride + column] >= least) {
        pixels[static_cast<std::ptrdiff_t>(row) * stride + column] = kCaptionInk;
      }
    }
  }
}

}  // namespace drawing
