// The progress box of Save Animation (dialog resource 201): the frames written so far on a bar,
// and Cancel. The frames are written from the box's own message loop, a slice at a time, so the
// person can cancel at once.
#pragma once

#include <string>

#include "export/AnimationFile.h"
#include "files/PendingFile.h"
#include "platform/Win32.h"

// Writes every frame of the writer into the open file behind the modal box over the owner, then
// finishes the writer and commits the file. Answers Written, Cancelled (Cancel or the close box)
// or Failed with the reason in error; the caller drops the writer and, unless it was written,
// the file.
ExportResult RunAnimationProgress(HWND owner, PendingFile& file, AnimationWriter& writer,
                                  std::string* error);

INT_PTR AnimationProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
