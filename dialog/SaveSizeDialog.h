// The Save Size dialog (File > Save Size...): the width and height Save Picture and Save
// Animation draw at, typed and kept for the run, or "As shown in the window", which follows the
// size the window shows its picture at (the start). app/SaveSize.h answers the size to save.
#pragma once

#include <optional>

#include "platform/Win32.h"

struct PictureSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// Answers the size the window shows its picture at now.
using SizeShownRoutine = PictureSize (*)();

// The size typed in the dialog, or nothing while the saves follow the window.
std::optional<PictureSize> TypedSaveSize();

// Runs the modal Save Size dialog over the owner; shown answers the size the window shows, asked
// whenever the dialog shows it. OK takes a width and height each within the renderer's range (any
// other text keeps the dialog open with the reason on its message line), or the size shown while
// the check box is checked; Cancel keeps the size as it was.
void RunSaveSizeDialog(HWND owner, SizeShownRoutine shown);

INT_PTR SaveSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
