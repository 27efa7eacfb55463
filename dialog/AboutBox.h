// The modal About box (Help > About): the program's picture, its name and version, and OK.
#pragma once

#include "platform/Win32.h"

// Runs the About box over the owner until OK or the close box ends it.
void RunAboutBox(HWND owner);

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
