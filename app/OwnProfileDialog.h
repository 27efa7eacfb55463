// The modal Own Profile dialog: the person types y = f(x). OK accepts a text that parses and
// whose values stay within [-1, 1] (or, with "Scale to fit", can be divided into that range):
// it becomes the current profile, the mesh is regenerated and the frame drawn. A refused text
// keeps the dialog open, with the reason on its message line. Cancel changes nothing.
#pragma once

#include "platform/Win32.h"

// Runs the dialog over the owner; answers IDOK when a text was accepted, IDCANCEL otherwise.
INT_PTR RunOwnProfileDialog(HWND owner);

INT_PTR OwnProfileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
