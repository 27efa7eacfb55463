// The size Save Picture and Save Animation draw at: the size the window shows its picture at (at
// the start, and whenever "As shown in the window" is checked), or a width and height typed in
// the Save Size dialog (File > Save Size...), kept for the run. A file is always drawn by the
// renderer at its size, so it is sharp whatever the window shows, enlarged pixels included.
#pragma once

#include "app/MainPicture.h"
#include "platform/Win32.h"

// The size the next picture or animation is saved at.
ClientSize SizeToSave();

// Runs the modal Save Size dialog over the owner. OK takes a width and height each within the
// renderer's range (any other text keeps the dialog open with the reason on its message line),
// or the size shown while the check box is checked; Cancel keeps the size as it was.
void RunSaveSizeDialog(HWND owner);

INT_PTR SaveSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
