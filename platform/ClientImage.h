// The picture a person sees in a window's client area, as the core keeps it: what a display
// shows and a test reads back. Blits write into it; nothing here changes state.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Win32.h"

namespace platform {

// Palette indices of the screen, rows top first; a display shows them through the system
// palette.
struct ClientImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // width * height
};

// The window's client image, valid until the next call of the layer; null for a null, stale or
// foreign handle, or a control.
const ClientImage* ShownClientImage(HWND window);

}  // namespace platform
