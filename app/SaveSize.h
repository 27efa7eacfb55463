// The size Save Picture and Save Animation draw at: the size the window shows its picture at (at
// the start, and whenever "As shown in the window" is checked), or a width and height typed in
// the Save Size dialog (dialog/SaveSizeDialog.h), kept for the run. A file is always drawn by the
// renderer at its size, so it is sharp whatever the window shows, enlarged pixels included.
#pragma once

#include "app/MainPicture.h"
#include "platform/Win32.h"

// The size the next picture or animation is saved at.
ClientSize SizeToSave();

// File > Save Size...: the Save Size dialog over the owner, with the size the window shows.
void SaveSizeCommand(HWND owner);
