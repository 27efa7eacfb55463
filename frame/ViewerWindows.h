// The viewer's windows: the handles it keeps as windows come and go. The Parameters dialog keeps
// its own (dialog/ParametersDialog.h).
#pragma once

#include "platform/Win32.h"

struct ViewerWindows {
  HINSTANCE appInstance = nullptr;
  HWND mainWindow = nullptr;
  HMENU mainMenu = nullptr;
  HWND paletteWindow = nullptr;
  HWND measuresWindow = nullptr;  // null while no Measures window is open
};

extern ViewerWindows viewerWindows;
