// The window procedures of the viewer: the main window (menu, painting, rotation drag, palette
// messages), the palette popup, and the modal About box.
#pragma once

#include "platform/Win32.h"

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
