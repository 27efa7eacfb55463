// The File menu's exports: Save Picture (the frame shown, as an indexed PNG), Save Animation (a
// sequence as an animated GIF, written behind a progress box with Cancel) and Export Solid (the
// closed solid as binary STL or OBJ, with the length and orientation the placement dialog
// asks after the chooser). Each asks for the file name through GetSaveFileNameA and
// writes through export/, so the file is complete or absent; a failure is shown in a message
// box with the system's reason.
#pragma once

#include "platform/Win32.h"

void SavePictureCommand(HWND window);
void SaveAnimationCommand(HWND window);
void ExportSolidCommand(HWND window);

