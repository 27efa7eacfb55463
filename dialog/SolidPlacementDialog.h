// The modal dialog Export Solid shows after its chooser: the solid's largest extent in
// millimetres and whether it stands upright on z = 0 or keeps the viewer's axes. OK accepts a
// whole length from kSolidLengthMinMm to kSolidLengthMaxMm; any other text keeps the dialog open
// with the reason on its message line. The dialog opens with the placement last accepted in this
// run (at first the default one).
#pragma once

#include <optional>

#include "export/SolidPlacement.h"
#include "platform/Win32.h"

// Runs the dialog over the owner; answers the placement accepted, or nothing for Cancel.
std::optional<SolidPlacement> AskForSolidPlacement(HWND owner);

INT_PTR SolidPlacementDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
