// Sizes of the layer's rectangles, which hold edges (right and bottom exclusive), in the int
// that FLTK's geometry takes.
#pragma once

#include "platform/Win32.h"

namespace platform::fltk {

inline int Width(const RECT& rect) {
  return static_cast<int>(rect.right - rect.left);
}
inline int Height(const RECT& rect) {
  return static_cast<int>(rect.bottom - rect.top);
}

}  // namespace platform::fltk
