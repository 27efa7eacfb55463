// What the shell knows of its windows and buffers: plain data, read by the renderer (the main VB)
// and written by the shell as windows and VBs come and go.
#pragma once

#include <cstdint>

#include "platform/Win32.h"

struct ShellState {
  HINSTANCE appInstance = nullptr;
  HWND mainWindow = nullptr;
  HMENU mainMenu = nullptr;
  HWND paletteWindow = nullptr;
  HWND parametersDialog = nullptr;  // null while no Parameters dialog is open
  HWND measuresWindow = nullptr;    // null while no Measures window is open
  std::int32_t dialogOpen = 0;      // 1 from the request of the dialog until it closes
  std::int32_t mainVB = 0;          // VB of the 400 x 300 main window
  std::int32_t paletteVB = 0;       // VB of the 256 x 60 palette window
  // Whether mainVB and paletteVB hold an index that New returned for a VB still in use. A New
  // that fails at start-up leaves its flag at 0, and the shell then skips every use of that VB
  // instead of passing an error code on as an index.
  std::int32_t mainVBInUse = 0;
  std::int32_t paletteVBInUse = 0;
  std::int32_t dragging = 0;                     // 1 while the left button drags the view
  std::int16_t dragAnchorX = 0;                  // VB column at button-down
  std::int16_t dragAnchorY = 0;                  // VB row at button-down
  std::int16_t dragAnchorAngles[3] = {0, 0, 0};  // rotX, rotY, rotZ at button-down
  // The main window shows each pixel of the main VB as a zoom x zoom block (1..4); the drag
  // anchor and every mouse position are in VB pixels.
  std::int32_t zoom = 1;
};

extern ShellState shellState;
