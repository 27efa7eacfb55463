// What the graphics half of the core (device contexts, palettes, WinG) needs of the window
// system. Implemented by the window system (Windows.cpp and friends).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Win32.h"

namespace platform::core {

// The picture a person sees in a window's client area, as palette indices of the screen, rows
// top first. Blits write into it; displays show it through the system palette.
struct ClientImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // width * height
};

bool IsLiveWindow(HWND window);
// The window's client image; null for a null, stale or foreign handle.
ClientImage* FindClientImage(HWND window);
// Windows that are not controls of a dialog, in the order they were created.
std::vector<HWND> TopLevelWindows();

}  // namespace platform::core
