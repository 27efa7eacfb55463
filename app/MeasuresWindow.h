// The Measures window: a modeless dialog (template 211) with the table of measures of the
// current state, kept up to date by every frame, and "Save..." for the ledger of the current
// approximation as CSV.
#pragma once

#include "platform/Win32.h"

// Opens the window, or brings it to the front when it is open already.
void OpenMeasuresWindow(HWND owner);

// Writes the measures of the current state into the window when it is open and the state
// measured (profile, typed text, approximation, cylinders, sectors) changed; subscribed to every
// frame, so that every change of the settings (the cylinder growth
// included) shows at once. Fields whose text is unchanged are left alone.
void RefreshMeasuresWindow();

INT_PTR MeasuresDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
