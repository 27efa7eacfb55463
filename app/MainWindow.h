// The window procedures of the shell: the main window (menu, painting, rotation drag, palette
// messages), the palette popup, and the modal About box.
#pragma once

#include "platform/Win32.h"

// The main window's frame around its client area: caption, borders and the menu bar. The client
// area is the main picture (kMainWidth x kMainHeight) times the zoom.
constexpr int kMainFrameWidth = 6;
constexpr int kMainFrameHeight = 44;
int MainOuterWidth(int zoom);
int MainOuterHeight(int zoom);

// Shows the main VB at the zoom (1..4): the window takes the size (the caption's strip
// included), the View menu's mark moves to the zoom, and the frame is shown again.
void SetZoom(int zoom);

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
