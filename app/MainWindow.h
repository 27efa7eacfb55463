// The window procedures of the viewer: the main window (menu, painting, rotation drag, palette
// messages) and the palette popup.
#pragma once

#include "platform/Win32.h"

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
