// The Measures window: a modeless dialog (template 211) with the table of measures of the
// current state, kept up to date by every frame, and "Save..." for the ledger of the current
// approximation as CSV. Its text can be made larger and smaller.
#pragma once

#include "platform/Win32.h"

// Opens the window, or brings it to the front when it is open already.
void OpenMeasuresWindow(HWND owner);

// Writes the measures of the current state into the window when it is open and the state
// measured (profile, typed text, approximation, cylinders, sectors) changed; subscribed to every
// frame, so that every change of the settings (the cylinder growth
// included) shows at once. Fields whose text is unchanged are left alone.
void RefreshMeasuresWindow();

// For the program's loop: Ctrl+plus and Ctrl+minus in the window make its text larger and
// smaller, the window growing and shrinking with it (dialog/DialogScaling.h); its frame can be
// dragged to any size, and the text then follows the size. Answers whether the message was
// taken.
bool MeasuresWindowKey(const MSG& message);

INT_PTR MeasuresDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
