// What the graphics half of the core (device contexts, palettes, WinG) needs of the window
// system. Implemented by the window system (Windows.cpp and friends).
#pragma once

#include <vector>

#include "platform/ClientImage.h"
#include "platform/Win32.h"

namespace platform::core {

using platform::ClientImage;

bool IsLiveWindow(HWND window);
// The window's client image, for writing; null for a null, stale or foreign handle.
ClientImage* FindClientImage(HWND window);
// Windows that are not controls of a dialog, in the order they were created.
std::vector<HWND> TopLevelWindows();

}  // namespace platform::core
